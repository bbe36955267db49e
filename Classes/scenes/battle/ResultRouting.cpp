/*
 * Picks the screen after a battle result by trying rules in a fixed order, the first match
 * winning: PvP, first clear of a land, changed level, queued rewards, a gate present after a
 * quest, raid, then everything else. decide touches no game state; it starts from the incoming
 * modes and fills in a decision, where an unset optional means that nothing is to be written. The
 * rules read the inputs, so resetting devil mode in the output does not disturb them.
 */
#include "scenes/battle/ResultRouting.h"

#include "battle/ScenePuzzle.h"
#include "scenes/battle/SceneResult.h"

namespace KRV {

namespace {

using Target = ResultRoutingDecision::Target;
using Pages = std::vector<PageHistory::Page>;

const Pages& hubPages() {
    static const Pages pages = {{"SceneMyPage", 0}, {"SceneHellGate", 0}};
    return pages;
}

const Pages& gatePages() {
    static const Pages pages = {{"SceneMyPage", 0}, {"SceneHellGate", 0}, {SceneResult::kName, 0}};
    return pages;
}

// Land and dungeon of the newest quest, so the maps open where the player now stands.
void carryForward(const ResultRoutingInputs& in, ResultRoutingDecision& out) {
    // 37 quests give index 36: land 1, dungeon 6, the dungeon being counted across all lands. 36
    // quests still give land 0, dungeon 5, and an empty list gives 0 and 0.
    const int last = in.questCount > 0 ? in.questCount - 1 : 0;
    out.curLand = last / ResultRouting::kStagesPerLand;
    out.dungeon = last / ResultRouting::kStagesPerDungeon;
}

void resetDevilMode(ResultRoutingDecision& out) {
    if (out.gameMode != ScenePuzzle::MODE_DEVIL) return;
    out.gameMode = ScenePuzzle::MODE_QUEST;
    out.stateHellGate = 0;
}

bool firstLandClear(const ResultRoutingInputs& in) {
    // Stage 36 or 72 ends a land; 0 is ruled out because 0 % 36 is 0 too. A stage that is not
    // listed has no clear count, and an empty optional never equals 1.
    return in.gameMode == ScenePuzzle::MODE_QUEST && in.mode == SceneResult::MODE_WON && in.stageIndex > 0 &&
           in.stageIndex % ResultRouting::kStagesPerLand == 0 && in.stageClearCount == 1;
}

bool rewardsRoute(const ResultRoutingInputs& in) {
    const int kind = in.gameMode;
    return (kind == ScenePuzzle::MODE_QUEST || kind == ScenePuzzle::MODE_DEVIL ||
            kind == ScenePuzzle::MODE_DAILY) &&
           in.rewardsQueued;
}

void routeRaid(const ResultRoutingInputs& in, ResultRoutingDecision& out) {
    if (in.gateSize == 0 || in.mode == SceneResult::MODE_GAVE_UP) {
        out.history = hubPages();
        out.target = Target::HellGate;
        return;
    }
    out.history = gatePages();
    // A raid that was not won still counts as a clear when the gate has no hp left.
    if (in.mode != SceneResult::MODE_WON && in.gateHp > 0) {
        if (in.ownGate) {
            out.stateHellGate = 3;
            out.target = Target::HellGateOpen;
        } else {
            out.history = hubPages();
            out.target = Target::HellGate;
        }
        return;
    }
    // Set for another player's gate and for the last level too; only an own gate below level 12
    // moves on, 11 becoming 12.
    out.clearedGateLevel = in.gateLevel;
    if (in.gateLevel < ResultRouting::kLastGateLevel && in.ownGate) {
        out.gateLevel = in.gateLevel + 1;
        out.stateHellGate = 2;
        out.target = Target::HellGateOpen;
    } else {
        out.history = hubPages();
        out.target = Target::HellGate;
    }
}

void routeOther(const ResultRoutingInputs& in, ResultRoutingDecision& out) {
    if (in.isLastQuest && in.gameMode == ScenePuzzle::MODE_QUEST) carryForward(in, out);
    resetDevilMode(out);
    if (in.gameMode == ScenePuzzle::MODE_DAILY)
        out.history = Pages{{"SceneMyPage", 0}, {"SceneDailydungeon", 0}, {SceneResult::kName, 0}};
    // The tutorial comes last and so replaces a history set for the daily dungeon.
    if (in.tutorialIndex != 0) {
        out.history = Pages{{"SceneTuto", 0}};
        out.target = Target::Tutorial;
        return;
    }
    out.target = Target::Back;
}

}  // namespace

ResultRoutingDecision ResultRouting::decide(const ResultRoutingInputs& in) {
    ResultRoutingDecision out;
    out.mode = in.mode;
    out.gameMode = in.gameMode;
    out.stateHellGate = in.stateHellGate;
    if (in.gameMode == ScenePuzzle::MODE_PVP) {
        out.mode = SceneResult::MODE_PVP_DONE;
        if (in.isBattleReward) {
            out.history = Pages{{"SceneBattleReady", 0}};
            out.target = Target::Reward;
        } else {
            out.target = Target::BattleReady;
        }
        return out;
    }
    if (firstLandClear(in)) {
        out.mode = SceneResult::MODE_LAND_CLEARED;
        out.target = Target::Reward;
        return out;
    }
    // The target is the result screen again, now in level-up mode. Without storeLevel being
    // applied, the same difference would bring the player back here each time.
    if (in.storedLevel != in.accountLevel) {
        out.storeLevel = in.accountLevel;
        out.mode = SceneResult::MODE_LEVEL_UP;
        resetDevilMode(out);
        out.target = Target::Result;
        return out;
    }
    if (rewardsRoute(in)) {
        if (in.isLastQuest) carryForward(in, out);
        // Assigned on this route alone, false included, so a flag left over from before is
        // overwritten.
        out.isHellGateOpen = in.gateSize != 0 && in.gameMode == ScenePuzzle::MODE_QUEST;
        resetDevilMode(out);
        out.target = Target::Reward;
        return out;
    }
    if (in.gameMode == ScenePuzzle::MODE_QUEST && in.gateSize != 0 && in.mode != SceneResult::MODE_GAVE_UP) {
        if (in.isLastQuest) carryForward(in, out);
        if (out.stateHellGate != 2) out.stateHellGate = 1;
        out.target = Target::HellGateOpen;
        return out;
    }
    if (in.gameMode == ScenePuzzle::MODE_RAID) {
        routeRaid(in, out);
        return out;
    }
    routeOther(in, out);
    return out;
}

const char* ResultRouting::targetName(ResultRoutingDecision::Target target) {
    switch (target) {
        case Target::Reward:
            return "SceneReward";
        case Target::Result:
            return SceneResult::kName;
        case Target::BattleReady:
            return "SceneBattleReady";
        case Target::HellGateOpen:
            return "SceneHellGateOpen";
        case Target::HellGate:
            return "SceneHellGate";
        case Target::Tutorial:
            return "SceneTuto";
        case Target::Back:
            break;
    }
    return "back";
}

}  // namespace KRV
