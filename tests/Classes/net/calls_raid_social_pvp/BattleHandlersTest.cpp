/*
 * Checks the player battle handlers by calling them directly with an error code and parsed data,
 * then reading the account, the battle models, the reward queues and the static flags of the
 * battle scenes. Most of the lobby's cases go through battleModelResult, which takes whatever
 * members a reply happens to carry, so the tests send it one member at a time. Replies within a
 * test build on each other, because several checks are about what a later reply keeps or replaces.
 */
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/BattleInfoListModel.h"
#include "data/model/BattleModel.h"
#include "data/model/MissionListModel.h"
#include "tests/Classes/net/calls_raid_social_pvp/RaidSocialPvpFixture.h"

namespace raidsocialpvptest {
namespace {

using BattleHandlersTest = RaidSocialPvpFixture;
using KRV::SceneBattleReady;
using KRV::SceneResult;
using KRV::SceneReward;

// The flag is set anew by each of these replies, true for a reward or a maxWinReward and false for
// neither, so a screen reading it never sees the answer to an earlier request.
TEST_F(BattleHandlersTest, EveryLobbyReplyLeavesTheRewardFlagDescribingItself) {
    SceneReward::goldValues.push_back(1);
    handlers().battleModelResult("", parsed(R"({"reward":{"money":300},"mission":8})"));
    EXPECT_TRUE(SceneResult::isBattleReward);
    EXPECT_EQ(SceneReward::goldValues, SceneReward::Queue{300});  // emptied, then filled
    EXPECT_EQ(AccountModel::inst().money, 300);
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 8);

    handlers().battleModelResult("", parsed(R"({"ranklist":[]})"));
    EXPECT_FALSE(SceneResult::isBattleReward);
    // The 300 of the first reply is still queued although the flag is now false, so the queues
    // alone do not tell whether this reply brought a reward.
    EXPECT_EQ(SceneReward::goldValues.size(), 1u);  // a reply without a reward leaves the queues alone

    handlers().battleModelResult("", parsed(R"({"maxWinReward":{"gem":5,"win":3}})"));
    EXPECT_TRUE(SceneResult::isBattleReward);
    // The streak reward empties the queues, and its 5 gems are not queued; the object is kept in
    // streakReward instead.
    EXPECT_FALSE(SceneReward::isExist());
    EXPECT_EQ(SceneBattleReady::streakReward["win"].asInt(), 3);

    handlers().battleModelResult("", parsed(R"({"maxWinReward":7})"));
    EXPECT_TRUE(SceneResult::isBattleReward);
    EXPECT_EQ(SceneBattleReady::streakReward["win"].asInt(), 3);  // not an object: kept
}

// In battleModelResult a missing member keeps the old value, and the gauge and its time are taken
// independently. battleUseHeart reads missing members as 0 and "", and it writes the shown gauge
// along with the base.
TEST_F(BattleHandlersTest, GaugeMembersAreTakenOnlyWhenPresentAndTheHeartRefillShowsAtOnce) {
    AccountModel& account = AccountModel::inst();
    account.battleGaugeBase = 9;
    account.lastBattleGaugeTime = "t0";
    handlers().battleModelResult("", parsed(R"({"battleGauge":2})"));
    EXPECT_EQ(account.battleGaugeBase, 2);
    EXPECT_EQ(account.lastBattleGaugeTime, "t0");
    handlers().battleModelResult("", parsed(R"({"lastBattleGaugeTime":"t1"})"));
    EXPECT_EQ(account.battleGaugeBase, 2);
    EXPECT_EQ(account.lastBattleGaugeTime, "t1");

    handlers().battleUseHeart("", parsed(R"({"battleGauge":12,"heart":4,"updateTime":"t2"})"));
    EXPECT_EQ(account.battleGauge, 12);
    EXPECT_EQ(account.battleGaugeBase, 12);
    EXPECT_EQ(account.heart, 4);
    EXPECT_EQ(account.lastBattleGaugeTime, "t2");
    handlers().battleUseHeart("", parsed(R"({})"));
    EXPECT_EQ(account.battleGauge, 0);
    EXPECT_EQ(account.lastBattleGaugeTime, "");
}

// Both codes stop the handler before it reads the data; only 1113 does so without a dialog.
TEST_F(BattleHandlersTest, ErrorsChangeNothingAndOnlyTheEmptyGaugeCodeStaysSilent) {
    handlers().battleModelResult("1113", parsed(R"({"battleGauge":1,"reward":{"money":5}})"));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(AccountModel::inst().battleGaugeBase, 0);
    EXPECT_FALSE(SceneResult::isBattleReward);
    handlers().battleModelResult("1114", parsed(R"({"battleGauge":1})"));
    EXPECT_NE(topDialog(), nullptr);
    EXPECT_EQ(AccountModel::inst().battleGaugeBase, 0);
}

// In the type list "2" and 3.5 become 0 and keep their places, so the list still has three
// entries. In the rails an element that is not an array is dropped, while a null inside a rail
// becomes 0.
TEST_F(BattleHandlersTest, EachRailReplyReplacesTheLastAndOddElementsReadAsZero) {
    handlers().battleGetRailList("",
                                 parsed(R"({"railTypeList":[1,"2",3.5],"railList":[[4,5],"x",[6,null]]})"));
    const BattleModel& battle = BattleModel::inst();
    EXPECT_EQ(battle.railTypeList, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(battle.railList, (std::vector<std::vector<int>>{{4, 5}, {6, 0}}));
    // A later battle plays its own rails, not the first reply's.
    handlers().battleGetRailList("", parsed(R"({"railTypeList":[7],"railList":[[8]]})"));
    EXPECT_EQ(battle.railTypeList, (std::vector<int>{7}));
    EXPECT_EQ(battle.railList, (std::vector<std::vector<int>>{{8}}));
}

TEST_F(BattleHandlersTest, OlderGenerationKeepsRewardsInTheModelsAndSkipsErrorsQuietly) {
    handlers().battleGetInfo("3", parsed(R"({"userInfo":{"nick":"X"}})"));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_TRUE(BattleInfoListModel::inst().list.empty());
    handlers().battleGetList("", parsed(R"({"list":[{"nick":"A"},{"nick":"B"}]})"));
    handlers().battleGetInfo("", parsed(R"({"userInfo":{"nick":"C"},"medal":6})"));
    // The info reply replaces the two opponents of the list reply with its single one rather than
    // adding a third.
    ASSERT_EQ(BattleInfoListModel::inst().list.size(), 1u);
    EXPECT_EQ(BattleInfoListModel::inst().list[0].nick, "C");
    EXPECT_EQ(BattleInfoListModel::inst().medal, 6);

    handlers().battleBattle("", parsed(R"({"money":250})"));
    // The gold reaches the account only; nothing is queued for the reward screen.
    EXPECT_EQ(AccountModel::inst().money, 250);
    EXPECT_FALSE(SceneReward::isExist());
}

}  // namespace
}  // namespace raidsocialpvptest
