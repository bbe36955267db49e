/*
 * Lets a script play battles: it reads the state of the running ScenePuzzle, picks chains and
 * screen points for the finger, and opens battles in several modes. What passes between calls
 * lives in the shared models and ScenePuzzle's static members. A battle is opened in three steps:
 * an attack call clears markers in its model and sends the request, a has-reply call watches for
 * them to be filled, and a start call sets the battle's inputs and changes the scene. A world-boss
 * battle asks for the boss list before that.
 */
#include "host/desktop/ScriptBattle.h"

#include <algorithm>
#include <array>
#include <functional>

#include <json/json.h>

#include "Engine/ZR_Engine.h"
#include "battle/Block.h"
#include "battle/BoardCell.h"
#include "battle/ChainRules.h"
#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitPresentation.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "net/HttpRequest/HttpRequestDayDungeon.h"
#include "net/HttpRequest/HttpRequestDevil.h"
#include "net/HttpRequest/HttpRequestQuest.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/events/SceneDevilCastle.h"
#include "ui/Button.h"
#include "ui/Localization.h"

namespace krvhost {

using KRV::Block;
using KRV::BoardCell;
using KRV::ScenePuzzle;

ScenePuzzle* ScriptBattle::running() {
    // An instance alone is not enough: it counts only when it is also the screen now running.
    // Callers read null as a battle that has not come up yet or has already left.
    ScenePuzzle* battle = ScenePuzzle::getInstance();
    g2d::Node* screen = ScreenQuery::screenOf(g2d::Director::getInstance()->getRunningScene());
    return battle && screen == battle ? battle : nullptr;
}

void ScriptBattle::leaveForHome() {
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
}

// Stricter than takesTouches: the state must be the player's turn and nothing may wait for an
// answer, so a board that is open just for a tool's target does not count.
bool ScriptBattle::waitsForChain(const ScenePuzzle* battle) {
    // A dialog over the board takes the finger first.
    return battle && battle->getState() == ScenePuzzle::STATE_PLAYER_TURN && takesTouches(battle) &&
           !answerNode(battle);
}

bool ScriptBattle::takesTouches(const ScenePuzzle* battle) {
    if (!battle || !battle->getEnableBoard()) return false;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            // The loops cover the full rectangle of columns and rows. Cells outside the board are
            // skipped, or a missing block there would keep the board from counting as still.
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

// Depth-first search with backtracking: each selectable start block is extended through its
// neighbours, and the longest path of at least three blocks is kept. When start is given, the
// chain must begin with that block, not merely contain it.
std::vector<Block*> ScriptBattle::findChain(const ScenePuzzle* battle, const Block* start) {
    std::vector<Block*> best;
    std::vector<Block*> path;
    std::function<void(KRV::ChainRules::Marks)> extend = [&](KRV::ChainRules::Marks marks) {
        // Strictly longer is what lets the first chain found win a tie: after a chain of 5,
        // another of 5 is ignored and one of 6 replaces it.
        if (path.size() >= 3 && path.size() > best.size()) best = path;
        if (path.size() >= kLongestChain) return;
        for (Block* next : battle->getNeighborBlock(path.back())) {
            if (std::find(path.begin(), path.end(), next) != path.end()) continue;
            if (!battle->isSelectableBlock(next)) continue;
            // A copy for this neighbour alone, so a block that is refused or backed out of leaves
            // no marks behind for the next neighbour tried.
            KRV::ChainRules::Marks after = marks;
            if (!KRV::ChainRules::accept(after, next->blockType, false)) continue;
            path.push_back(next);
            extend(after);
            path.pop_back();
        }
    };
    for (const auto& column : battle->board()[battle->boardIndex()])
        for (Block* first : column) {
            if (start && first != start) continue;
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
    // A null block becomes 0 instead of being dropped, so the codes keep the length and order of
    // the blocks. The checked trace compares both.
    for (const Block* block : blocks)
        codes.push_back(block ? BoardCell{block->column, block->row}.toCode() : 0);
    return codes;
}

void ScriptBattle::attackQuest(const krvserver::DemoWorld::Stage& stage) {
    // Zeroed before sending, so hasQuestReply cannot take an earlier reply for the same stage as
    // the answer to this request.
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
    // As the stage list does: the stage's place in its world's list, which picks the field.
    const QuestListModel* list = QuestListModel::CreateInstance(stage.world);
    // An offset from the first stage id in the list: with a first stage of 101, a quest stage of
    // 103 gives 2. Without a list, or with an empty one, it is 0.
    ScenePuzzle::stageID = list && !list->stages.empty() ? quest.stageId - list->stages.front().stageId : 0;
    if (!KRV::QuestBattleInputs::fill(quest)) {
        error = "the demo world's stage " + std::to_string(stage.stageId) + " has no area";
        return false;
    }
    ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
    return true;
}

void ScriptBattle::askWorldBossList() {
    WorldBossListModel::inst().currentBoss.clear();
    HttpRequest::WorldBoss::getList(LoginInfoModel::inst().key, nullptr, nullptr);
}

bool ScriptBattle::hasWorldBossList() {
    return !WorldBossListModel::inst().currentBoss.empty();
}

namespace {

constexpr int kRaidBoss = 1;
constexpr int kRaidLevel = 1;
constexpr int kWorldBossAttackKind = 0;

}  // namespace

// Each branch resets its mode's model state before it sends the request; without that,
// hasModeReply could take an old reply for the new one. The level is used by the daily dungeon
// alone and the items by pvp alone. An unknown mode sends nothing.
void ScriptBattle::attackMode(const std::string& mode, int level, const std::vector<int>& items) {
    const std::string& key = LoginInfoModel::inst().key;
    if (mode == "pvp") {
        std::array<int, HttpRequest::Battle::kItemSlots> keys{};
        for (std::size_t slot = 0; slot < keys.size(); ++slot) {
            // Slots beyond the given items get 0, and items beyond the last slot are ignored: a
            // single item 5 gives 5 in the first slot and 0 in the rest. The ready screen's keys
            // get the same values as the request.
            keys[slot] = slot < items.size() ? items[slot] : 0;
            KRV::SceneBattleReady::m_checkItemKey[slot] = keys[slot];
        }
        BattleModel& lobby = BattleModel::inst();
        lobby.battleItems.clear();
        lobby.enemyParty.clear();
        HttpRequest::Battle::getBattleReady(key, nullptr, nullptr);
        HttpRequest::Battle::getBattleVersus(key, keys, nullptr, nullptr);
    } else if (mode == "devil") {
        DevilInfoModel::inst().seq = 0;
        HttpRequest::Devil::firstAttack(key, 0, false, nullptr, nullptr);
    } else if (mode == "daily") {
        // The banner's difficulty is the daily-dungeon screen's choice, which this start bypasses.
        DayDungeonInfoModel::inst().seq = 0;
        HttpRequest::DayDungeon::attack(key, level, nullptr, nullptr);
    } else if (mode == "raid") {
        RaidListGameModel::inst().clear();
        HttpRequest::Raid::firstAttack(key, kRaidBoss, kRaidLevel, nullptr, nullptr);
    } else if (mode == "worldboss") {
        WorldBossListModel::inst().timeAttackCombo = 0;
        HttpRequest::WorldBoss::attack(key, WorldBossListModel::inst().bossVersion, kWorldBossAttackKind,
                                       nullptr, nullptr);
    }
}

bool ScriptBattle::hasModeReply(const std::string& mode) {
    if (mode == "devil") return DevilInfoModel::inst().seq != 0;
    if (mode == "daily") return DayDungeonInfoModel::inst().seq != 0;
    if (mode == "raid") return !RaidListGameModel::inst().key.empty();
    if (mode == "worldboss") return WorldBossListModel::inst().timeAttackCombo != 0;
    if (mode == "pvp")
        return !BattleModel::inst().battleItems.empty() && !BattleModel::inst().enemyParty.empty();
    return false;
}

bool ScriptBattle::startMode(const std::string& mode, std::string& error) {
    if (mode == "devil" || mode == "daily") {
        const bool filled = mode == "devil" ? KRV::QuestBattleInputs::fill(DevilInfoModel::inst())
                                            : KRV::QuestBattleInputs::fill(DayDungeonInfoModel::inst());
        if (!filled) {
            error = "the " + mode + " attack gave no areas";
            return false;
        }
        KRV::SceneDevilCastle::inDevil = mode == "devil";
    } else if (mode == "pvp") {
        // hasModeReply does not look at myParty, so a reply may count as arrived and still lack
        // the player's party. It is refused here before any battle state is changed.
        if (BattleModel::inst().myParty.empty()) {
            error = "the versus reply gave no party";
            return false;
        }
        // As the versus screen starts the battle.
        ScenePuzzle::gameMode = ScenePuzzle::MODE_PVP;
        ScenePuzzle::totalArea = 1;
        ScenePuzzle::enemyCardID.fill(0);
        ScenePuzzle::clearTreasure();
    } else if (mode == "raid" || mode == "worldboss") {
        if (mode == "worldboss" && WorldBossListModel::inst().currentBoss.empty()) {
            error = "the world-boss list named no boss";
            return false;
        }
        ScenePuzzle::gameMode = mode == "raid" ? ScenePuzzle::MODE_RAID : ScenePuzzle::MODE_WORLD_BOSS;
        ScenePuzzle::raidFirstAttack = mode == "raid";
        ScenePuzzle::totalArea = 1;
        ScenePuzzle::clearTreasure();
        // The hell gauge is the force budget of the hell-gate party.
        ScenePuzzle::hellStamina = AccountModel::inst().hellGauge;
    } else {
        error = "no battle mode " + mode;
        return false;
    }
    ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
    return true;
}

g2d::Node* ScriptBattle::buttonShowing(const char* group, const char* key) {
    for (const ScreenQuery::Captioned& button :
         ScreenQuery::buttonsShowing(vu::Localization::instance()->getValue(group, key)))
        if (button.usable) return button.node;
    return nullptr;
}

g2d::Node* ScriptBattle::answerNode(const KRV::ScenePuzzle* battle) {
    if (KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog(); dialog && dialog->isOpen()) {
        // Button indices start at 1. The first button present wins, and an open dialog without
        // buttons gives null instead of falling through to what lies behind it.
        for (int index = 1; index <= KRV::PopupDialog::kActionCount; ++index)
            if (g2d::Node* button = dialog->getButton(index)) return button;
        return nullptr;
    }
    if (!battle) return nullptr;
    // The combo tutorial's pages are turned with their OK.
    if (battle->getState() == KRV::ScenePuzzle::STATE_COMBO_TUTORIAL) return buttonShowing("BUTTON", "OK");
    // A dropped treasure is taken with a tap.
    if (battle->getState() == KRV::ScenePuzzle::STATE_TREASURE && battle->treasureSprite())
        return battle->treasureSprite();
    if (g2d::Node* card = battle->getChildByName(KRV::ScenePuzzle::kNewMonsterName)) return card;
    g2d::Node* root = battle->dialogRoot();
    if (!root) return nullptr;
    if (g2d::Node* farewell = buttonShowing("PUZZLE", "BYE_FRIEND")) return farewell;
    return root;
}

g2d::Vec2 ScriptBattle::onScreen(const ScenePuzzle* battle, const KRV::Unit* unit) {
    // Aims at the middle of the body box, not at the unit's own position: a box starting at x 10
    // with width 40 is tapped at x 30.
    const g2d::Rect box = KRV::UnitPresentation::bodyBox(*unit);
    const g2d::Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    return g2d::Director::getInstance()->convertToUI(battle->convertToWorldSpace(centre));
}

ScriptBattle::TutorialMove ScriptBattle::tutorialMove(const ScenePuzzle* battle) {
    TutorialMove move;
    // An empty move means there is nothing to do yet. It is also the answer while the board is
    // moving, so callers can simply ask again on the next frame.
    if (!battle || !battle->inTutorial() || !takesTouches(battle)) return move;
    g2d::Node* layer = battle->tutorialLayer();
    switch (battle->tutorialStep()) {
        case 1:
            move.chain = {61, 62, 63};
            return move;
        case 2:
        case 5:
            move.chain = {33, 42, 52, 62, 73};
            return move;
        // The search starts from the bomb, so the chain begins with it. If the board holds several
        // advanced bombs, the last one in board order decides, even when it offers no chain.
        case 6: {
            // The chain must hold the advanced bomb the tutorial made.
            for (const auto& column : battle->board()[battle->boardIndex()])
                for (const Block* block : column)
                    if (block && block->blockType == Block::TYPE_BOMB && block->isAdvanced)
                        move.chain = codesOf(findChain(battle, block));
            return move;
        }
        case 10:
        case 12:
            for (const KRV::Unit* monster : ScenePuzzle::enemyUnit)
                if (monster && monster->isLive) {
                    move.unit = monster;
                    return move;
                }
            return move;
        case 15:
            move.unit = ScenePuzzle::userUnit[0];
            return move;
        default:
            if (layer) move.node = layer->getChildByName(ScenePuzzle::kTutorialBoxName);
            return move;
    }
}

}  // namespace krvhost
