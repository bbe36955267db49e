// The enhancement rules: cleaning a kept choice, the start checks and the surplus rule.
#include <algorithm>

#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/GameData.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The need table has columns for the levels 1 to 29.
constexpr int kLastNeedLevel = 29;

// Levels up to 10 read expRow1, 11 to 20 expRow2 and higher ones expRow3. The level passed is the
// one being left, so the step from 10 to 11 still reads expRow1.
int growthKeyOf(const Card& card, int level) {
    if (level <= 10) return card.expRow1;
    if (level <= 20) return card.expRow2;
    return card.expRow3;
}

}  // namespace

// The order of the tests decides which refusal is reported when several apply. More than three
// cards must remain after the materials are taken: 10 owned with 6 slots filled leaves 4 and
// passes, with 7 filled it is refused.
SceneEnhance::Refusal SceneEnhance::checkStart(const Card* main, int filledSlots, int ownedCards, int cost,
                                               int money) {
    if (!main || filledSlots <= 0) return Refusal::kNothingChosen;
    if (main->level >= main->maxLevel) return Refusal::kMaxLevel;
    if (ownedCards - filledSlots <= 3) return Refusal::kTooFewCards;
    if (cost > money) return Refusal::kNotEnoughMoney;
    return Refusal::kNone;
}

// Sums the steps from the current level to the one before maxLevel, then takes off the exp already
// earned. Level 3 of 5 with steps of 100 and 150 and 30 exp gives 220. A step that is not positive
// counts as a missing row and returns -1.
int SceneEnhance::neededToMax(const Card& main) {
    GameData* data = GameData::getInstance();
    int need = 0;
    const int last = std::min(main.maxLevel - 1, kLastNeedLevel);
    for (int level = std::max(main.level, 1); level <= last; ++level) {
        const int step = data->getCardNeedEXP(growthKeyOf(main, level), level);
        if (step <= 0) return -1;
        need += step;
    }
    return need - main.exp;
}

std::vector<int> SceneEnhance::keptSlots(const Card& main,
                                         const std::array<const Card*, kMaterialSlots>& materials) {
    std::vector<int> kept;
    const int need = neededToMax(main);
    if (need < 0) ZRLog::log("enhance: card %d lacks a growth row, every material is sent", main.id);
    GameData* data = GameData::getInstance();
    int total = 0;
    for (int slot = 0; slot < kMaterialSlots; ++slot) {
        const Card* material = materials[static_cast<std::size_t>(slot)];
        if (!material) continue;
        // The total is tested before the material is added, so the one that crosses the need is
        // still kept. With a need of 100 and materials worth 60 each, slots 0 and 1 stay (total
        // 120) and slot 2 is dropped.
        if (need >= 0 && total > need) break;
        kept.push_back(slot);
        total += data->getCardEnhanceEXP(material->materialExpRow);
    }
    return kept;
}

void SceneEnhance::cleanKeptChoice() {
    const UserInfo* holdings = UserInfo::instance();
    if (!mainCardKey.empty() && !holdings->getCardByKey(mainCardKey)) mainCardKey.clear();
    for (std::size_t slot = 0; slot < subCardKey.size(); ++slot) {
        std::string& key = subCardKey[slot];
        if (key.empty()) continue;
        const Card* card = holdings->getCardByKey(key);
        // Searches the slots before this one only, so the first use of a key stays and later ones
        // are cleared.
        const bool repeated = std::find(subCardKey.begin(), subCardKey.begin() + static_cast<long>(slot),
                                        key) != subCardKey.begin() + static_cast<long>(slot);
        if (key == mainCardKey || repeated || !card || card->lock || SceneMyPageCardList::isLeader(*card))
            key.clear();
    }
}

}  // namespace KRV
