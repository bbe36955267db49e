/*
 * Drives the battle calls of a DemoWorld and checks both the JSON replies and the state they leave
 * behind. Requests go through battle(), which adds the path and hands them to the fixture's
 * logged-in call; where a test needs another module or its own login key it uses call() instead.
 * Tests that need a special position, such as a streak of seven or an empty gauge, write it into
 * world_.state() first, and the settlement test moves now_. Coin and item amounts are compared
 * with values read before the action, so they do not depend on the seed's starting numbers.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <ctime>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"
#include "tests/support/WorldFixture.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kBattle = "/vobrkdnn11/vobrkbattle/";

class BattleWorldTest : public krvtest::WorldFixture {
  protected:
    // Callers write extra as form pairs that each begin with an ampersand; left empty, the call
    // carries no parameters of its own.
    Json::Value battle(const std::string& action, const std::string& extra = "") {
        return callLoggedIn(kBattle + action, extra);
    }
};

TEST_F(BattleWorldTest, RailsAndTheLobbyRecord) {
    const Json::Value rails = battle("battlenew_getBattleRail")["data"];
    ASSERT_EQ(rails["railList"].size(), 12u);
    ASSERT_EQ(rails["railTypeList"].size(), 60u);
    for (const Json::Value& rail : rails["railList"]) {
        ASSERT_EQ(rail.size(), 20u);
        // The kinds are numbered from 1, so a 0 in a rail is a failure and not an empty cell.
        for (const Json::Value& kind : rail) EXPECT_TRUE(kind.asInt() >= 1 && kind.asInt() <= 12);
    }
    const Json::Value info = battle("battleNew_getBattleInfo")["data"];
    EXPECT_EQ(info["myBattleInfo"]["battleGrade"].asInt(), 2);  // 60 wins
    EXPECT_TRUE(info["existReward"].isMember("daily"));
    // A reward is announced by its member being present, so the test asks isMember; reading a
    // missing member as a value would just give null.
    EXPECT_FALSE(info["existReward"].isMember("weekly"));
    EXPECT_TRUE(info["existReward"]["dailyLeftTime"].isMember("leftHours"));
    // Goes round battle() because the login key itself is wrong here. A bad session answers "2",
    // apart from the "1" that refused actions give.
    EXPECT_EQ(call(kBattle + "battleNew_getBattleInfo", "loginKey=nobody")["error"].asString(), "2");
}

TEST_F(BattleWorldTest, TheDailyRewardPaysOnceAndIsSaved) {
    const int coins = battle("battleNew_getBattleInfo")["data"]["myBattleInfo"]["battleCoin"].asInt();
    // Tried before the valid claim, so the refusal cannot come from a reward already taken. Type 1
    // is the daily one: claiming it is what removes the daily member below.
    EXPECT_NE(battle("battleNew_getMyReward", "&rankType=2")["error"].asString(), "");
    const Json::Value claim = battle("battleNew_getMyReward", "&rankType=1");
    ASSERT_EQ(claim["error"].asString(), "");
    EXPECT_EQ(claim["data"]["reward"][0]["newbattleCoin"]["total"].asInt(), coins + 100);
    EXPECT_NE(battle("battleNew_getMyReward", "&rankType=1")["error"].asString(), "");
    const Json::Value info = battle("battleNew_getBattleInfo")["data"];
    EXPECT_FALSE(info["existReward"].isMember("daily"));
    EXPECT_EQ(info["myBattleInfo"]["battleCoin"].asInt(), coins + 100);
    // The reply could be right while nothing was stored, so the same total is also read from the
    // world's state.
    EXPECT_EQ(world_.state().parts["battle"]["battleCoin"].asInt(), coins + 100);
}

TEST_F(BattleWorldTest, RankingsPageTheFieldTwentyAtATime) {
    const Json::Value first = battle("battleNew_getTopRank", "&rankType=1&minRank=1")["data"]["ranklist"];
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first[0]["ranking"].asInt(), 1);
    // The field has 150 entries, so a page from 141 holds ten rows and its last index, 9, is rank
    // 141 + 9 = 150. A page from 151 is empty.
    const Json::Value last = battle("battleNew_getTopRank", "&rankType=1&minRank=141")["data"]["ranklist"];
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last[9]["ranking"].asInt(), 150);
    EXPECT_EQ(battle("battleNew_getTopRank", "&rankType=1&minRank=151")["data"]["ranklist"].size(), 0u);
    EXPECT_NE(battle("battleNew_getTopRank", "&rankType=9&minRank=1")["error"].asString(), "");

    const Json::Value around = battle("battleNew_getMyRank", "&rankType=2&minRank=1")["data"]["ranklist"];
    const int own = battle("battleNew_getBattleInfo")["data"]["myBattleInfo"]["rankDaily"].asInt();
    EXPECT_GT(own, 0);
    ASSERT_EQ(around.size(), 20u);
    const Json::Value result =
        battle("battleNew_getLastBattleResult", "&rankType=1")["data"]["rankingResult"];
    EXPECT_GT(result["rank"].asInt(), 0);
    EXPECT_EQ(result["rewardList"].size(), 2u);

    // The code in a ranking row must lead to the same person in the account module, so the nick is
    // compared across both replies. The login key is added by hand because battle() would put the
    // wrong path in front.
    const Json::Value profile =
        call("/vobrkdnn11/vobrkaccount/account_getuserinfobycode",
             "loginKey=" + loginKey_ + "&goanftlfgdj_code=" + first[0]["frCode"].asString());
    EXPECT_EQ(profile["data"]["info"]["nick"].asString(), first[0]["nick"].asString());
}

// Returns -1 for an item that is not listed, which keeps it apart from one that is listed with a
// count of 0; the attack test relies on that difference.
int countOf(const Json::Value& items, int key) {
    for (const Json::Value& item : items)
        if (item["key"].asInt() == key) return item["hasCount"].asInt();
    return -1;
}

TEST_F(BattleWorldTest, BattleItemsAreBoughtWithBattleCoinsAndRefusedWhenTheCoinsFallShort) {
    const Json::Value ready = battle("battleNew_readyBattle")["data"];
    ASSERT_EQ(ready["battleItems"].size(), 4u);
    const int coins = ready["myBattleInfo"]["battleCoin"].asInt();
    const int owned = countOf(ready["battleItems"], 5);
    const Json::Value bought = battle("battleNew_buyBattleItem", "&key=5");
    ASSERT_EQ(bought["error"].asString(), "");
    EXPECT_EQ(countOf(bought["data"]["battleItems"], 5), owned + 3) << "one bundle of three";
    EXPECT_EQ(bought["data"]["battleCoin"].asInt(), coins - 30);
    EXPECT_EQ(battle("battleNew_buyBattleItem", "&key=4")["error"].asString(), "1") << "no such item";
    // One coin under the price of 30, so the refusal shows the exact limit.
    world_.state().part("battle")["battleCoin"] = 29;
    EXPECT_EQ(battle("battleNew_buyBattleItem", "&key=5")["error"].asString(), "1");
    // Read again from the world, as the refused purchase must leave the count at the first
    // bundle's three above the start.
    EXPECT_EQ(countOf(battle("battleNew_readyBattle")["data"]["battleItems"], 5), owned + 3);
}

TEST_F(BattleWorldTest, TheAttackSpendsTheSeatedForceUsesTheItemsTakenAndRefusesAnEmptyGauge) {
    const Json::Value ready = battle("battleNew_readyBattle")["data"];
    const int gauge = ready["myBattleInfo"]["battleGauge"].asInt();
    const int attackItems = countOf(ready["battleItems"], 1);
    ASSERT_GT(attackItems, 0);
    // Each parameter carries the key of an item to take, and 0 takes none. Item 1 is owned and is
    // used up by one; item 5 is asked for without being owned, and the attack still goes ahead.
    const Json::Value versus = battle("battleNew_attack", "&bi1=1&bi2=5&bi3=0&bi4=0");
    ASSERT_EQ(versus["error"].asString(), "");
    const Json::Value& party = versus["data"]["myCardInfo"]["party"];
    ASSERT_GT(party.size(), 0u);
    EXPECT_EQ(versus["data"]["enemyCardInfo"]["party"].size(), 8u);
    const int left = versus["data"]["battleGauge"].asInt();
    EXPECT_LT(left, gauge) << "the seated force is paid from the gauge";
    const Json::Value after = battle("battleNew_readyBattle")["data"];
    EXPECT_EQ(after["myBattleInfo"]["battleGauge"].asInt(), left);
    EXPECT_EQ(countOf(after["battleItems"], 1), attackItems - 1);
    EXPECT_EQ(countOf(after["battleItems"], 5), 0) << "an item not owned is not taken";
    // The gauge is kept in the profile, although replies show it under myBattleInfo.
    world_.state().profile["battleGauge"] = 0;
    EXPECT_EQ(battle("battleNew_attack", "&bi1=1")["error"].asString(), "1113");
    // Item 1 was asked for again, so an unchanged count means the gauge is checked before items
    // are spent.
    EXPECT_EQ(countOf(battle("battleNew_readyBattle")["data"]["battleItems"], 1), attackItems - 1)
        << "a refused attack uses nothing";
}

TEST_F(BattleWorldTest, TheEighthStraightWinPaysTheStreakRewardAndTheNextStartsOver) {
    // Seven wins are set directly, so the next win is the eighth.
    world_.state().part("battle")["winningStreak"] = 7;
    const int coins = battle("battleNew_getBattleInfo")["data"]["myBattleInfo"]["battleCoin"].asInt();
    const Json::Value eighth = battle("battleNew_attackEnd", "&win=1")["data"];
    EXPECT_EQ(eighth["myBattleResult"]["winningStreak"].asInt(), 8);
    EXPECT_EQ(eighth["maxWinReward"]["newbattleCoin"]["count"].asInt(), 300);
    // The total is exactly 300 above the earlier balance, which leaves no room for other coins
    // from the same win.
    EXPECT_EQ(eighth["maxWinReward"]["newbattleCoin"]["total"].asInt(), coins + 300);
    const Json::Value ninth = battle("battleNew_attackEnd", "&win=1")["data"];
    // The streak restarts at 1 and not 0, because the ninth win itself counts as the first of the
    // new run.
    EXPECT_EQ(ninth["myBattleResult"]["winningStreak"].asInt(), 1);
    EXPECT_FALSE(ninth.isMember("maxWinReward"));
}

TEST_F(BattleWorldTest, BattlesCloseForTheWeeklySettlementAndNameTheOpeningAndTheRewardCard) {
    std::tm monday{};
    monday.tm_year = 2014 - 1900;
    monday.tm_mon = 4;
    monday.tm_mday = 12;  // a Monday
    monday.tm_min = 3;
    // A negative value lets mktime work out whether daylight saving applies. The time is local,
    // 00:03 on 12 May, since months count from 0.
    monday.tm_isdst = -1;
    now_ = static_cast<std::int64_t>(std::mktime(&monday));
    const Json::Value state = battle("battleNew_getBattleInfo")["data"]["battleState"];
    EXPECT_EQ(state["state"].asInt(), 0);
    EXPECT_EQ(state["openTime"].asString(), "2014-05-12 00:10:00");
    EXPECT_EQ(state["rewardCard"].asInt(), 7);
    EXPECT_EQ(battle("battleNew_readyBattle")["error"].asString(), "1");
    EXPECT_EQ(battle("battleNew_attack")["error"].asString(), "1");
    // Moves from 00:03 to exactly 00:10:00, the announced opening, so the opening second itself
    // already counts as open.
    now_ += 7 * 60;
    EXPECT_EQ(battle("battleNew_getBattleInfo")["data"]["battleState"]["state"].asInt(), 1);
    EXPECT_EQ(battle("battleNew_readyBattle")["error"].asString(), "");
}

}  // namespace
