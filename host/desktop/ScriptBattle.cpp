#include "host/desktop/ScriptBattle.h"

#include <algorithm>
#include <functional>

#include <json/json.h>

#include "Engine/ZR_Engine.h"
#include "battle/Block.h"
#include "battle/BoardCell.h"
#include "battle/ChainRules.h"
#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "net/HttpRequest/HttpRequestQuest.h"
#include "platform/engine/base/Director.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneMyPage.h"
#include "ui/Button.h"
#include "ui/Localization.h"

namespace krvhost {

using KRV::Block;
using KRV::BoardCell;
using KRV::ScenePuzzle;

ScenePuzzle* ScriptBattle::running() {
    ScenePuzzle* battle = ScenePuzzle::getInstance();
    g2d::Node* screen = ScreenQuery::screenOf(g2d::Director::getInstance()->getRunningScene());
    return battle && screen == battle ? battle : nullptr;
}

void ScriptBattle::leaveForHome() {
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
}

bool ScriptBattle::waitsForChain(const ScenePuzzle* battle) {
    // A dialog over the board takes the finger first.
    return battle && battle->getState() == ScenePuzzle::STATE_PLAYER_TURN && takesTouches(battle) &&
           !answerNode(battle);
}

bool ScriptBattle::takesTouches(const ScenePuzzle* battle) {
    if (!battle || !battle->getEnableBoard()) return false;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            if (!BoardCell::isOnBoard(column, row)) continue;
            const Block* block = battle->board()[battle->boardIndex()][column][row];
            if (!block || block->isFalling) return false;
        }
    return true;
}

Block* ScriptBattle::blockAt(const ScenePuzzle* battle, int code) {
    const std::optional<BoardCell> cell = BoardCell::fromCode(code);
    if (!battle || !cell) return nullptr;
    return battle->board()[battle->boardIndex()][cell->column][cell->row];
}

g2d::Vec2 ScriptBattle::onScreen(const ScenePuzzle* battle, const Block* block) {
    return g2d::Director::getInstance()->convertToUI(battle->convertToWorldSpace(block->getPosition()));
}

std::vector<Block*> ScriptBattle::findChain(const ScenePuzzle* battle) {
    std::vector<Block*> best;
    std::vector<Block*> path;
    std::function<void(KRV::ChainRules::Marks)> extend = [&](KRV::ChainRules::Marks marks) {
        if (path.size() >= 3 && path.size() > best.size()) best = path;
        if (path.size() >= kLongestChain) return;
        for (Block* next : battle->getNeighborBlock(path.back())) {
            if (std::find(path.begin(), path.end(), next) != path.end()) continue;
            if (!battle->isSelectableBlock(next)) continue;
            KRV::ChainRules::Marks after = marks;
            if (!KRV::ChainRules::accept(after, next->blockType, false)) continue;
            path.push_back(next);
            extend(after);
            path.pop_back();
        }
    };
    for (const auto& column : battle->board()[battle->boardIndex()])
        for (Block* first : column) {
            if (!battle->isSelectableBlock(first) || KRV::ChainRules::actsAlone(first->blockType)) continue;
            KRV::ChainRules::Marks marks;
            if (!KRV::ChainRules::accept(marks, first->blockType, false)) continue;
            path = {first};
            extend(marks);
        }
    return best;
}

std::vector<int> ScriptBattle::codesOf(const std::vector<Block*>& blocks) {
    std::vector<int> codes;
    for (const Block* block : blocks)
        codes.push_back(block ? BoardCell{block->column, block->row}.toCode() : 0);
    return codes;
}

void ScriptBattle::attackQuest(const krvserver::DemoWorld::Stage& stage) {
    QuestInfoModel::inst().stageId = 0;
    HttpRequest::Quest::attack(LoginInfoModel::inst().key, stage.world, stage.stageId, nullptr, nullptr);
}

bool ScriptBattle::hasQuestReply(const krvserver::DemoWorld::Stage& stage) {
    return QuestInfoModel::inst().stageId == stage.stageId;
}

bool ScriptBattle::startQuest(const krvserver::DemoWorld::Stage& stage, std::string& error) {
    const QuestInfoModel& quest = QuestInfoModel::inst();
    if (quest.areas.empty()) {
        error = "the quest attack on stage " + std::to_string(stage.stageId) + " gave no areas";
        return false;
    }
    KRV::SceneWorldMap::curWorld = stage.world;
    KRV::GameData::getInstance()->setStageIndex(stage.stage);
    ScenePuzzle::stageID = quest.stageId;
    if (!KRV::QuestBattleInputs::fill(quest)) {
        error = "the demo world's stage " + std::to_string(stage.stageId) + " has no area";
        return false;
    }
    ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
    return true;
}

namespace {

// A usable button on screen showing this localised caption, or null.
g2d::Node* buttonShowing(const char* group, const char* key) {
    for (const ScreenQuery::Captioned& button :
         ScreenQuery::buttonsShowing(vu::Localization::instance()->getValue(group, key)))
        if (button.usable) return button.node;
    return nullptr;
}

}  // namespace

g2d::Node* ScriptBattle::answerNode(const KRV::ScenePuzzle* battle) {
    if (KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog(); dialog && dialog->isOpen()) {
        for (int index = 1; index <= KRV::PopupDialog::kActionCount; ++index)
            if (g2d::Node* button = dialog->getButton(index)) return button;
        return nullptr;
    }
    if (!battle) return nullptr;
    if (g2d::Node* card = battle->getChildByName(KRV::ScenePuzzle::kNewMonsterName)) return card;
    g2d::Node* root = battle->dialogRoot();
    if (!root) return nullptr;
    if (g2d::Node* farewell = buttonShowing("PUZZLE", "BYE_FRIEND")) return farewell;
    return root;
}


}  // namespace krvhost
