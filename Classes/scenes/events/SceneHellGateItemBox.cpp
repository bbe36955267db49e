#include "scenes/events/SceneHellGateItemBox.h"

#include <array>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Sprite.h"
#include "data/Card.h"
#include "data/model/RaidListModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/events/RewardKinds.h"

namespace KRV {

namespace {

const RaidListResultModel* resultOf(int raid) {
    const auto& raids = RaidListModel::inst().raids;
    if (raid < 0 || raid >= static_cast<int>(raids.size())) return nullptr;
    return dynamic_cast<const RaidListResultModel*>(raids[static_cast<std::size_t>(raid)].get());
}

}  // namespace

g2d::Scene* SceneHellGateItemBox::scene() {
    return PageFactories::build("SceneHellGateItemBox", 0);
}

void SceneHellGateItemBox::GetRewardName(std::string& text, int kind, int value) {
    RewardKinds::appendRewardName(text, kind, value);
}

g2d::LabelTTF* SceneHellGateItemBox::GetRewardNameLabel(int kind, int value) {
    std::string name;
    GetRewardName(name, kind, value);
    return g2d::LabelTTF::create(name, GameData::getInstance()->getFontName(), kNameTextSize);
}

g2d::Node* SceneHellGateItemBox::GetRewardSprite(int kind, int value) {
    g2d::Node* node = nullptr;
    if (kind == 1) {
        node = Card::createCardView(value, kCardViewType);
        if (node) node->setScale(kCardScale);
    } else if (kind == 2) {
        const ZR_ENGINE::ZR_Sprite* sheet =
            SpriteManager::instance()->getSpriteAtIndex(RewardKinds::kItemSheet);
        node = sheet ? sheet->createGxSprite(value) : nullptr;
        if (node) node->setScale(kItemScale);
    }
    if (node) return node;
    return SheetPictures::cachedFrame(RewardKinds::largeFrame(kind));
}

g2d::Sprite* SceneHellGateItemBox::GetRewardSprite_Mini(int kind, int /*value*/) {
    return SheetPictures::cachedFrame(RewardKinds::smallFrame(kind));
}

int SceneHellGateItemBox::GetItemByRanking(int raid, int row, int* value) {
    const RaidListResultModel* result = resultOf(raid);
    if (result == nullptr) return kNoRaid;
    if (row < 0 || row >= static_cast<int>(result->rewardList.size())) return kNoRow;
    const RaidRewardNodeModel& entry = result->rewardList[static_cast<std::size_t>(row)];
    const std::array<std::array<int, 2>, 9> counts = {{{1, entry.card},
                                                       {3, entry.gold},
                                                       {2, entry.item},
                                                       {4, entry.emblem},
                                                       {5, entry.gem},
                                                       {6, entry.wine},
                                                       {7, entry.locker},
                                                       {8, entry.ticket},
                                                       {9, entry.fp}}};
    for (const auto& [kind, count] : counts) {
        if (count <= 0) continue;
        if (value) *value = count;
        return kind;
    }
    const std::array<std::pair<int, const RewardEntry*>, 4> chests = {
        {{entry.hellchest, &entry.hellchestReward},
         {entry.dragonchest, &entry.dragonchestReward},
         {entry.goblinchest, &entry.goblinchestReward},
         {entry.batchest, &entry.batchestReward}}};
    for (const auto& [count, reward] : chests) {
        if (count <= 0) continue;
        if (value) *value = reward->value;
        return reward->type;
    }
    return kNoReward;
}

}  // namespace KRV
