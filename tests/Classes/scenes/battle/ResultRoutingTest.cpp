// The result routing as one table: the snapshot the result screen takes, and where it leads with
// which writes.
#include <gtest/gtest.h>

#include "scenes/battle/ResultRouting.h"

namespace {

using KRV::ResultRouting;
using KRV::ResultRoutingDecision;
using KRV::ResultRoutingInputs;
using Target = ResultRoutingDecision::Target;
using Pages = std::vector<KRV::PageHistory::Page>;

// Battle kinds as the routing receives them in gameMode. They are written out as numbers, so a
// renumbering shows up as a failure here.
constexpr int kQuest = 0;
constexpr int kRaid = 1;
constexpr int kDevil = 2;
constexpr int kWorldBoss = 3;
constexpr int kPvp = 4;
constexpr int kDaily = 5;
constexpr int kOther = 6;

// A quest won on stage 5 of a 12-stage world, nothing else going on.
ResultRoutingInputs questWon() {
    // Equal levels mean no level change, and stage 5 is not the end of a land, so neither rule
    // fires unless a row changes these values.
    ResultRoutingInputs in;
    in.stageIndex = 5;
    in.questCount = 12;
    in.stageClearCount = 1;
    in.storedLevel = 7;
    in.accountLevel = 7;
    return in;
}

// What a row expects of the decision. An empty optional means that the decision leaves that value
// alone, which differs from writing a 0 or an empty page list.
struct Expected {
    Target target;
    int mode;
    int gameMode;
    int stateHellGate;
    std::optional<int> curLand;
    std::optional<int> dungeon;
    std::optional<Pages> history;
};

// One row of the table; the name is printed with each failed check, so it should describe the
// situation.
struct Case {
    const char* name;
    ResultRoutingInputs in;
    Expected out;
};

// Starts from the won quest and applies the row's own changes, so a row shows just what sets it
// apart.
template <typename Change>
ResultRoutingInputs with(Change change) {
    ResultRoutingInputs in = questWon();
    change(in);
    return in;
}

// The history written when a raid leads back to the gate list.
const Pages kHub = {{"SceneMyPage", 0}, {"SceneHellGate", 0}};
// The same path with the result screen on top, used when the player's own gate opens next.
const Pages kGate = {{"SceneMyPage", 0}, {"SceneHellGate", 0}, {"SceneResult", 0}};

// Each row pins one rule or the order between two. On stage 72 a first clear leads to the reward
// with mode 4 even if the level changed too; at a second clear the level change wins and gives
// mode 1. A stage with no clear count is treated as not newly cleared. Leaving the devil's castle
// turns the game mode back to quest and the gate state to 0.
std::vector<Case> cases() {
    // For the newest quest the expected dungeon fits the count minus one, divided by six and
    // rounded down: 12 quests give 11 / 6 = 1, and 37 give 36 / 6 = 6. The land is 0 in the first
    // case and 1 in the second.
    return {
        {"pvp with reward",
         with([](auto& in) { in.gameMode = kPvp, in.isBattleReward = true; }),
         {Target::Reward, 6, kPvp, 0, {}, {}, Pages{{"SceneBattleReady", 0}}}},
        {"pvp without reward",
         with([](auto& in) { in.gameMode = kPvp; }),
         {Target::BattleReady, 6, kPvp, 0, {}, {}, {}}},
        {"first land clear, level changed too",
         with([](auto& in) { in.stageIndex = 72, in.accountLevel = 8; }),
         {Target::Reward, 4, kQuest, 0, {}, {}, {}}},
        {"land stage cleared a second time, level changed",
         with([](auto& in) { in.stageIndex = 72, in.stageClearCount = 2, in.accountLevel = 8; }),
         {Target::Result, 1, kQuest, 0, {}, {}, {}}},
        {"land stage not in the list",
         with([](auto& in) { in.stageIndex = 72, in.stageClearCount.reset(); }),
         {Target::Back, 0, kQuest, 0, {}, {}, {}}},
        {"level changed in the devil's castle",
         with([](auto& in) { in.gameMode = kDevil, in.accountLevel = 8, in.stateHellGate = 2; }),
         {Target::Result, 1, kQuest, 0, {}, {}, {}}},
        {"rewards on the newest of 37 quests",
         with([](auto& in) { in.rewardsQueued = true, in.isLastQuest = true, in.questCount = 37; }),
         {Target::Reward, 0, kQuest, 0, 1, 6, {}}},
        {"rewards after a world boss go back",
         with([](auto& in) { in.gameMode = kWorldBoss, in.rewardsQueued = true; }),
         {Target::Back, 0, kWorldBoss, 0, {}, {}, {}}},
        {"quest opened a gate, no rewards",
         with([](auto& in) { in.gateSize = 3; }),
         {Target::HellGateOpen, 0, kQuest, 1, {}, {}, {}}},
        {"quest opened a gate, raised gate kept",
         with([](auto& in) { in.gateSize = 3, in.stateHellGate = 2; }),
         {Target::HellGateOpen, 0, kQuest, 2, {}, {}, {}}},
        {"quest given up with a gate goes back",
         with([](auto& in) { in.gateSize = 3, in.mode = 3; }),
         {Target::Back, 3, kQuest, 0, {}, {}, {}}},
        {"raid with no gate",
         with([](auto& in) { in.gameMode = kRaid; }),
         {Target::HellGate, 0, kRaid, 0, {}, {}, kHub}},
        {"raid lost on own gate",
         with([](auto& in) {
             // Mode 2 with 40 hit points left is a loss. On the player's own gate that leads back
             // to the gate with state 3; the next row has the same loss on another's gate and goes
             // to the list with state 0.
             in.gameMode = kRaid, in.mode = 2, in.gateSize = 1, in.gateHp = 40, in.ownGate = true;
         }),
         {Target::HellGateOpen, 2, kRaid, 3, {}, {}, kGate}},
        {"raid lost on another's gate",
         with([](auto& in) { in.gameMode = kRaid, in.mode = 2, in.gateSize = 1, in.gateHp = 40; }),
         {Target::HellGate, 2, kRaid, 0, {}, {}, kHub}},
        {"raid won on own gate at level 11",
         with([](auto& in) { in.gameMode = kRaid, in.gateSize = 1, in.gateLevel = 11, in.ownGate = true; }),
         {Target::HellGateOpen, 0, kRaid, 2, {}, {}, kGate}},
        {"raid won on own gate at level 12",
         with([](auto& in) { in.gameMode = kRaid, in.gateSize = 1, in.gateLevel = 12, in.ownGate = true; }),
         {Target::HellGate, 0, kRaid, 0, {}, {}, kHub}},
        {"daily dungeon without rewards",
         with([](auto& in) { in.gameMode = kDaily; }),
         {Target::Back,
          0,
          kDaily,
          0,
          {},
          {},
          Pages{{"SceneMyPage", 0}, {"SceneDailydungeon", 0}, {"SceneResult", 0}}}},
        {"newest quest without rewards",
         with([](auto& in) { in.isLastQuest = true; }),
         {Target::Back, 0, kQuest, 0, 0, 1, {}}},
        {"devil's castle lost",
         with([](auto& in) { in.gameMode = kDevil, in.mode = 3, in.stateHellGate = 1; }),
         {Target::Back, 3, kQuest, 0, {}, {}, {}}},
        {"tutorial",
         with([](auto& in) { in.gameMode = kDaily, in.tutorialIndex = 4; }),
         {Target::Tutorial, 0, kDaily, 0, {}, {}, Pages{{"SceneTuto", 0}}}},
        {"land-cleared panel routes on",
         with([](auto& in) { in.mode = 4, in.stageIndex = 72; }),
         {Target::Back, 4, kQuest, 0, {}, {}, {}}},
        {"an unknown battle kind matches no rule",
         with([](auto& in) { in.gameMode = kOther, in.rewardsQueued = true, in.gateSize = 2; }),
         {Target::Back, 0, kOther, 0, {}, {}, {}}},
    };
}

// Runs each row through the decision, which takes its whole input as one value, so the rows need
// no fixture and do not affect each other.
TEST(ResultRoutingTest, EveryRuleInOrder) {
    for (const Case& c : cases()) {
        const ResultRoutingDecision out = ResultRouting::decide(c.in);
        EXPECT_EQ(out.target, c.out.target) << c.name;
        EXPECT_EQ(out.mode, c.out.mode) << c.name;
        EXPECT_EQ(out.gameMode, c.out.gameMode) << c.name;
        EXPECT_EQ(out.stateHellGate, c.out.stateHellGate) << c.name;
        EXPECT_EQ(out.curLand, c.out.curLand) << c.name;
        EXPECT_EQ(out.dungeon, c.out.dungeon) << c.name;
        // Compares the optionals themselves, so a history that should be left alone must be unset,
        // not an empty list.
        EXPECT_EQ(out.history, c.out.history) << c.name;
    }
}

// Covers the values a decision reports beside its target: the level to store, whether a gate
// follows the rewards, and the gate levels after a raid.
TEST(ResultRoutingTest, WritesBesideTheTarget) {
    ResultRoutingInputs levelUp = questWon();
    levelUp.accountLevel = 9;
    // The level to store is the account's new one, 9, not the 7 stored before; with equal levels
    // nothing is written.
    EXPECT_EQ(ResultRouting::decide(levelUp).storeLevel, 9);
    EXPECT_FALSE(ResultRouting::decide(questWon()).storeLevel);

    // Rewards are shown before the gate, so the decision has to note that a gate is still waiting.
    // Without that flag it would be forgotten once the rewards are done.
    ResultRoutingInputs gated = questWon();
    gated.rewardsQueued = true;
    gated.gateSize = 2;
    EXPECT_EQ(ResultRouting::decide(gated).isHellGateOpen, true);
    gated.gameMode = kDevil;
    EXPECT_EQ(ResultRouting::decide(gated).isHellGateOpen, false) << "only a quest hands over to the gate";

    // Winning on the player's own gate at level 11 reports two numbers: 11 as the level cleared
    // and 12 as the level the gate rises to.
    ResultRoutingInputs raid = questWon();
    raid.gameMode = kRaid;
    raid.gateSize = 1;
    raid.gateLevel = 11;
    raid.ownGate = true;
    ResultRoutingDecision raised = ResultRouting::decide(raid);
    EXPECT_EQ(raised.gateLevel, 12);
    EXPECT_EQ(raised.clearedGateLevel, 11);
    // 12 is the highest level, so there is nothing to raise and the new level stays unset.
    raid.gateLevel = 12;
    raised = ResultRouting::decide(raid);
    EXPECT_FALSE(raised.gateLevel);
    EXPECT_EQ(raised.clearedGateLevel, 12) << "the last level still reports its clear";
    // Mode 2 alone would be a loss, as in the table row with 40 hit points. The 0 hit points set
    // next decide here.
    raid.mode = 2;
    raid.gateHp = 0;
    EXPECT_EQ(ResultRouting::decide(raid).clearedGateLevel, 12)
        << "a gate left without hit points counts as cleared";
}

}  // namespace
