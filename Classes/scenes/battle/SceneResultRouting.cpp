// cbOK: the result routing's adapter. It takes a snapshot of what the routing reads, lets
// ResultRouting decide, then applies the writes and makes the one screen switch.
#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/RaidListNodeModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/ResultRouting.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "ui/VuFormat.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

// Leaves the result screen by copying static members, singletons and stored settings into one
// plain value, and writing the decision made from it back to the same places. The order matters:
// the snapshot must be complete before anything is written, and the writes must be done before the
// next scene is built, because that scene can read the state they change. Decision fields that may
// be absent are written only when present.
constexpr const char* kLevelKey = "level";
constexpr const char* kDungeonKey = "DUNGEON";

ResultRoutingInputs snapshot() {
    ResultRoutingInputs in;
    in.gameMode = ScenePuzzle::gameMode;
    in.mode = SceneResult::mode;
    in.isBattleReward = SceneResult::isBattleReward;
    in.stageIndex = GameData::getInstance()->getStageIndex();
    const QuestListModel* quests = QuestListModel::CreateInstance(SceneWorldMap::curWorld);
    in.questCount = static_cast<int>(quests->stages.size());
    // A stage that is not in the list leaves the count at the default of ResultRoutingInputs.
    if (const QuestModel* quest = quests->getQuest(in.stageIndex)) in.stageClearCount = quest->clearCount;
    in.isLastQuest = SceneQuest::isLastQuest;
    // Reads 0 when no level has been stored yet.
    in.storedLevel = g2d::UserDefault::getInstance()->getIntegerForKey(kLevelKey, 0);
    const AccountModel& account = AccountModel::inst();
    in.accountLevel = account.level;
    in.rewardsQueued = SceneReward::isExist();
    const RaidListGameModel& gate = RaidListGameModel::inst();
    in.gateSize = gate.size;
    in.gateHp = gate.hp;
    in.gateLevel = gate.level;
    in.ownGate = gate.nick == account.nick;
    in.tutorialIndex = SceneTuto::saveIndexTutorial;
    in.stateHellGate = SceneHellGateOpen::stateHellGate;
    return in;
}

void applyWrites(const ResultRoutingDecision& out) {
    // These three are written every time, so a decision that wants to keep a value has to carry
    // the old one.
    SceneResult::mode = out.mode;
    ScenePuzzle::gameMode = out.gameMode;
    SceneHellGateOpen::stateHellGate = out.stateHellGate;
    // Tests whether a value is present, not whether it is true, so a decision of false is written
    // too.
    if (out.isHellGateOpen) SceneReward::isHellGateOpen = *out.isHellGateOpen;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    if (out.curLand) SceneLandMap::curLand = *out.curLand;
    if (out.dungeon) settings->setIntegerForKey(kDungeonKey, *out.dungeon);
    if (out.storeLevel) settings->setIntegerForKey(kLevelKey, *out.storeLevel);
    // One flush covers both settings and is skipped when neither was written.
    if (out.dungeon || out.storeLevel) settings->flush();
    RaidListGameModel& gate = RaidListGameModel::inst();
    if (out.clearedGateLevel)
        ZRFlurry::EventLogParameter("HELLGATE", "CLEAR",
                                    vu::format("HELLGATE LEVEL%d", *out.clearedGateLevel));
    // A new gate level also clears the begin time, so the old gate's time does not stay with the
    // new level.
    if (out.gateLevel) {
        gate.beginTime.clear();
        gate.level = *out.gateLevel;
    }
    // Replaces the page history as a whole, in list order; a list that is present but empty just
    // clears it. It has to happen before cbOK calls goPrevPage, which goes by that history.
    if (out.history) {
        GameData* game = GameData::getInstance();
        game->clearPrevPage();
        for (const PageHistory::Page& page : *out.history) game->setPrevPage(page.name, page.parameter);
    }
}

}  // namespace

// Also called directly by showAnimationClearLand when the stage has no stone to show, so it must
// work before a panel has been built.
void SceneResult::cbOK(g2d::Ref* /*sender*/) {
    if (g2d::Node* fireworks = getChildByTag(kTagFireworks)) fireworks->removeFromParentAndCleanup(true);
    removeAllChildrenWithCleanup(true);
    talkLabel_ = nullptr;
    // Read now because applyWrites overwrites mode, and the Back case still needs to know which
    // result was being left.
    const bool landCleared = mode == MODE_LAND_CLEARED;
    const ResultRoutingDecision out = ResultRouting::decide(snapshot());
    applyWrites(out);
    using Target = ResultRoutingDecision::Target;
    switch (out.target) {
        case Target::Reward:
            ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
            return;
        case Target::Result:
            // Opens this screen again; SceneResult::mode already holds the value from the
            // decision.
            ZR_ENGINE::ZR_Engine::changeScene(SceneResult::scene());
            return;
        case Target::HellGateOpen:
            ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateOpen::scene());
            return;
        // These targets share one path: the routing's name for the target selects the page
        // factory.
        case Target::BattleReady:
        case Target::HellGate:
        case Target::Tutorial:
            ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(ResultRouting::targetName(out.target), 0));
            return;
        case Target::Back:
            // Back from a cleared land, the page before is the new land's chapter title.
            if (landCleared) SceneEyeCatch::mode = SceneEyeCatch::kModeChapter;
            // Makes the switch itself, so changeScene is not called here; the title mode above is
            // set first so that the page can find it.
            GameData::getInstance()->goPrevPage();
            return;
    }
}

}  // namespace KRV
