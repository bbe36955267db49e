#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/PageHistory.h"

namespace KRV {

// Where the game goes once the player has seen a battle result, decided from a snapshot of what the
// result screen reads, so every route can be checked without screens. The result screen's cbOK takes
// the snapshot, applies the writes and makes the switch.
struct ResultRoutingInputs {
    int gameMode = 0;
    int mode = 0;
    bool isBattleReward = false;
    int stageIndex = 0;
    int questCount = 0;                  // length of the current world's quest list
    std::optional<int> stageClearCount;  // "clearCount" of the quest with that stage id, if listed
    bool isLastQuest = false;
    int storedLevel = 0;  // settings "level"
    int accountLevel = 0;
    bool rewardsQueued = false;
    int gateSize = 0;
    int gateHp = 0;
    int gateLevel = 0;
    bool ownGate = false;  // the gate's "nick" is the player's
    int tutorialIndex = 0;
    int stateHellGate = 0;
};

struct ResultRoutingDecision {
    enum class Target { Back, Reward, Result, BattleReady, HellGateOpen, HellGate, Tutorial };

    Target target = Target::Back;
    int mode = 0;
    int gameMode = 0;
    int stateHellGate = 0;
    std::optional<bool> isHellGateOpen;
    // The land and dungeon of the newest quest, stored when the position is carried forward.
    std::optional<int> curLand;
    std::optional<int> dungeon;
    std::optional<int> storeLevel;
    // The player's own gate opens its next level (its "beginTime" emptied).
    std::optional<int> gateLevel;
    // The "HELLGATE" / "CLEAR" event's level.
    std::optional<int> clearedGateLevel;
    // The history is replaced by these pages when set.
    std::optional<std::vector<PageHistory::Page>> history;
};

class ResultRouting {
  public:
    static constexpr int kStagesPerLand = 36;
    static constexpr int kStagesPerDungeon = 6;
    static constexpr int kLastGateLevel = 12;

    static ResultRoutingDecision decide(const ResultRoutingInputs& in);
    static const char* targetName(ResultRoutingDecision::Target target);
};

}  // namespace KRV
