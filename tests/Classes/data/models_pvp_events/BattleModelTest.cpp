/*
 * Parses JSON replies into the battle singletons and checks what each reply sets, clears or leaves
 * alone. The tests drive BattleModel with one full lobby reply, then feed a second, partial or
 * malformed reply over it, so that kept values can be told from freshly read ones. Because the
 * models are reached through inst(), state carries from one parse to the next within a test, and
 * the order of the parse calls is part of each check. The last test does the same for the opponent
 * list, whose reply is a bare array instead of an object.
 */
#include "data/model/AccountModel.h"
#include "data/model/BattleInfoListModel.h"
#include "data/model/BattleModel.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

// The reply is uneven on purpose in places the tests rely on: myStone has six entries and
// enemyStone two for arrays of four, the second enemy card has no hp, existReward has no weekly or
// dailyLeftTime, and rankingResult lists one reward for two places. Changing these shapes changes
// what the expectations prove.
const char* const kLobbyReply = R"({
    "list": {"daily_list": [{"id": 1, "rank_type": 1, "type": 2, "startRank": 1, "rank": 10, "reward": 5,
                             "reward_num": 100, "reward_1": 3, "reward_num_1": 5000, "lucky_type": 6,
                             "lucky_num": 2, "lucky_percent": 30}],
             "weekly_list": [{"id": 7}, {"id": 8}]},
    "myBattleInfo": {"battleCoin": 45, "battleGrade": 3, "battleLose": 4, "battlePoint": 1200,
                     "getBattlePoint": 25, "bonusBattlePoint": 5, "battleWin": 9, "maxWinningStreak": 6,
                     "rankDaily": 12, "rankWeekly": 40, "winningStreak": 2, "battleGauge": 3},
    "existReward": {"daily": {"id": 3, "reward": 5, "reward_num": 50},
                    "weeklyLeftTime": {"leftDays": 2, "leftHours": 3, "leftMinutes": 4, "leftSeconds": 5}},
    "battleState": {"state": 0, "openTime": "2024-06-01 00:00:00", "rewardCard": 1004},
    "enemyBattleInfo": {"alliance": 1, "battleGrade": 4, "battleLose": 2, "battleWin": 30, "cost": 3,
                        "frCode": "ZX9", "level": 44, "nick": "Rival", "getBattlePoint": 31, "leaderCard": 2001},
    "battleItems": [{"key": 1, "bundle": 3, "price": 20, "type": 2, "hasCount": 1, "value": 50}],
    "myCardInfo": {"party": [{"atk": 300, "battleSkill": 4, "cardId": 1004, "hp": 900}]},
    "enemyCardInfo": {"party": [{"atk": 200, "cardId": 2001, "hp": 800}, {"atk": 100, "cardId": 2002}]},
    "battleSkills": [{"key": 9, "type": 1, "ap_type": 2, "bsk_turn": 3, "con": 4, "para": 50, "pos": 2,
                      "over": 1, "loop": 0}],
    "myStone": [1, 2, 3, 4, 5, 6],
    "enemyStone": [7, 8],
    "myBattleResult": {"battlePoint": 1230, "battleWin": 10},
    "ranklist": [{"nick": "Top", "frCode": "A1", "leader": 1004, "level": 80, "ranking": 1, "rp": 9000}],
    "leftTime": {"leftDays": 1, "leftHours": 2, "leftMinutes": 3, "leftSeconds": 4},
    "rankingResult": {"rank": 17, "rewardList": [{"reward": 5, "rewardNum": 300}]}
})";

class BattleModelTest : public modeltest::ModelTest {};

TEST_F(BattleModelTest, ReadsTheWholeLobbyReply) {
    BattleModel& battle = BattleModel::inst();
    // Seeded before the parse because the reply gives only two enemy stones. The 30 and 40 can
    // then be seen to survive in places 2 and 3, while the two zeros are overwritten by 7 and 8.
    battle.enemyStone = {0, 0, 30, 40};
    battle.parse(json(kLobbyReply));

    // The size is asserted, not just expected, so a short list ends the test before the index
    // below reads past its end. The same pattern guards the other lists and optionals here.
    ASSERT_EQ(battle.dailyRewardList.size(), 1u);
    const BattleRewardNode& row = battle.dailyRewardList[0];
    EXPECT_EQ((std::vector<int>{row.id, row.rank_type, row.type, row.startRank, row.rank, row.reward,
                                row.reward_num, row.reward_1, row.reward_num_1, row.lucky_type, row.lucky_num,
                                row.lucky_percent}),
              (std::vector<int>{1, 1, 2, 1, 10, 5, 100, 3, 5000, 6, 2, 30}));
    ASSERT_EQ(battle.weeklyRewardList.size(), 2u);
    EXPECT_EQ(battle.weeklyRewardList[1].id, 8);

    EXPECT_EQ(battle.myBattleInfo.battlePoint, 1200);
    EXPECT_EQ(battle.myBattleInfo.getBattlePoint, 25);
    EXPECT_EQ(battle.myBattleInfo.rankWeekly, 40);
    // The coin count sits inside myBattleInfo in the reply but is read back from two other places:
    // the ready state and the account. Both must hold the 45 after one parse.
    EXPECT_EQ(battle.readyInfo.battleCoin, 45);
    EXPECT_EQ(battle.readyInfo.battleGauge, 3);
    EXPECT_EQ(AccountModel::inst().newbattleCoin, 45);

    ASSERT_TRUE(battle.existReward.daily.has_value());
    EXPECT_EQ(battle.existReward.daily->reward_num, 50);
    // Parts the reply leaves out stay as empty optionals, so a caller can tell "no reward" from a
    // reward full of zeros.
    EXPECT_FALSE(battle.existReward.weekly.has_value());
    EXPECT_FALSE(battle.existReward.dailyLeftTime.has_value());
    ASSERT_TRUE(battle.existReward.weeklyLeftTime.has_value());
    EXPECT_EQ(battle.existReward.weeklyLeftTime->leftSeconds, 5);

    EXPECT_EQ(battle.battleState, 0);
    EXPECT_EQ(battle.openTime, "2024-06-01 00:00:00");
    EXPECT_EQ(battle.rewardCard, 1004);
    EXPECT_EQ(battle.enemyBattleInfo.nick, "Rival");
    EXPECT_EQ(battle.enemyBattleInfo.frCode, "ZX9");
    EXPECT_EQ(battle.enemyBattleInfo.leaderCard, 2001);
    ASSERT_EQ(battle.battleItems.size(), 1u);
    EXPECT_EQ(battle.battleItems[0].value, 50);

    ASSERT_EQ(battle.myParty.size(), 1u);
    EXPECT_EQ(battle.myParty[0].battleSkill, 4);
    // The reply has no side for a card. It follows from which block the party came in, myCardInfo
    // or enemyCardInfo, so both parties can share one record type.
    EXPECT_EQ(battle.myParty[0].side, BattleAttack::kSidePlayer);
    ASSERT_EQ(battle.enemyParty.size(), 2u);
    EXPECT_EQ(battle.enemyParty[1].cardId, 2002);
    // The second enemy card has no hp in the reply, and a missing number in a new record reads as
    // 0.
    EXPECT_EQ(battle.enemyParty[1].hp, 0);
    EXPECT_EQ(battle.enemyParty[0].side, BattleAttack::kSideOpponent);
    EXPECT_EQ(battle.enemyParty[1].side, BattleAttack::kSideOpponent);
    ASSERT_EQ(battle.battleSkills.size(), 1u);
    EXPECT_EQ(battle.battleSkills[0].para, 50);

    // Extra stones are ignored; missing ones keep their values.
    EXPECT_EQ(battle.myStone, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(battle.enemyStone, (std::array<int, 4>{7, 8, 30, 40}));
    EXPECT_EQ(battle.myBattleResult.battlePoint, 1230);

    ASSERT_EQ(battle.rankList.size(), 1u);
    EXPECT_EQ(battle.rankList[0].nick, "Top");
    EXPECT_EQ(battle.rankList[0].leader, 1004);
    EXPECT_EQ(battle.leftDays, 1);
    EXPECT_EQ(battle.leftSeconds, 4);
    EXPECT_EQ(battle.resultRank, 17);
    // A single reward entry fills place 0 and leaves place 1 at 0, so {"reward": 5, "rewardNum":
    // 300} gives {5, 0} and {300, 0}.
    EXPECT_EQ(battle.resultReward, (std::array<int, 2>{5, 0}));
    EXPECT_EQ(battle.resultRewardNum, (std::array<int, 2>{300, 0}));
}

TEST_F(BattleModelTest, AReplyTouchesOnlyTheMembersItNames) {
    BattleModel& battle = BattleModel::inst();
    // The full reply goes in first to give every block a known value. Without it, the later checks
    // could not tell a kept value from a default.
    battle.parse(json(kLobbyReply));
    battle.parse(json(R"({"battleState": {"state": 1, "openTime": "later", "rewardCard": 9},
                          "existReward": {"weekly": {"id": 4}}, "battleCoin": 77,
                          "myBattleResult": {"battlePoint": 5}})"));
    // A running season does not move the next opening or its card.
    EXPECT_EQ(battle.battleState, 1);
    EXPECT_EQ(battle.openTime, "2024-06-01 00:00:00");
    EXPECT_EQ(battle.rewardCard, 1004);
    // existReward is replaced as a whole once a reply names it. The first reply had set daily and
    // weeklyLeftTime, the second gives only weekly, so the two older parts become empty instead of
    // lingering.
    EXPECT_FALSE(battle.existReward.daily.has_value());
    EXPECT_FALSE(battle.existReward.weeklyLeftTime.has_value());
    ASSERT_TRUE(battle.existReward.weekly.has_value());
    // The top-level coin count updates the ready state only.
    EXPECT_EQ(battle.readyInfo.battleCoin, 77);
    EXPECT_EQ(AccountModel::inst().newbattleCoin, 45);
    // The standing keeps the point gains the reply left out.
    EXPECT_EQ(battle.myBattleResult.getBattlePoint, 0);
    // myBattleResult and myBattleInfo are separate standings. The second reply names only the
    // first of them, so the 25 read from the lobby reply stays here.
    EXPECT_EQ(battle.myBattleInfo.getBattlePoint, 25);
    EXPECT_EQ(battle.dailyRewardList.size(), 1u);
    EXPECT_EQ(battle.myParty.size(), 1u);
    EXPECT_EQ(battle.rankList.size(), 1u);
    EXPECT_EQ(battle.myStone, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(BattleModelTest, StandingWithoutPointGainsKeepsThem) {
    BattleMyInfo standing;
    standing.parse(json(R"({"getBattlePoint": 12, "bonusBattlePoint": 3, "battleWin": 4})"));
    // Absent and mistyped members differ. bonusBattlePoint is absent and stays 3, while battleWin
    // goes from 4 to 0, because the text "5" is not converted to a number.
    standing.parse(json(R"({"battleWin": "5", "getBattlePoint": "x"})"));
    EXPECT_EQ(standing.getBattlePoint, 0);  // present with the wrong type: default
    EXPECT_EQ(standing.bonusBattlePoint, 3);
    EXPECT_EQ(standing.battleWin, 0);
}

TEST_F(BattleModelTest, MistypedAndNullMembersAreSafe) {
    BattleModel& battle = BattleModel::inst();
    battle.parse(json(kLobbyReply));
    // Each block here has the wrong JSON type, either at the top or one level down, to show that
    // such a block falls back to defaults or empties its list without stopping the rest of the
    // parse.
    battle.parse(json(R"({"list": 5, "myBattleInfo": null, "existReward": [], "battleState": "x",
        "enemyBattleInfo": 3, "battleItems": {"a": 1}, "myCardInfo": {"party": 4},
        "enemyCardInfo": [1], "battleSkills": "none", "myStone": ["a", 2.5, true, 9],
        "enemyStone": 3, "ranklist": [7], "leftTime": [], "rankingResult": {"rewardList": [5, {"reward": "1"}]}})"));
    EXPECT_EQ(battle.myBattleInfo.battlePoint, 1200);  // null counts as absent
    EXPECT_FALSE(battle.existReward.daily.has_value());
    EXPECT_EQ(battle.battleState, 0);
    EXPECT_EQ(battle.enemyBattleInfo.nick, "");
    EXPECT_TRUE(battle.battleItems.empty());
    // A party that is a number, or a card block that is an array, empties the party read earlier
    // instead of keeping its old cards.
    EXPECT_TRUE(battle.myParty.empty());
    EXPECT_TRUE(battle.enemyParty.empty());
    EXPECT_TRUE(battle.battleSkills.empty());
    // Only whole numbers are taken: "a", 2.5 and true each become 0, with no rounding and no
    // true-to-1 conversion, and 9 keeps its place at the end.
    EXPECT_EQ(battle.myStone, (std::array<int, 4>{0, 0, 0, 9}));
    // A value that is not an array leaves the stones as the lobby reply set them. The trailing
    // zeros also need the singleton to start this test from its defaults, since the first test
    // seeds 30 and 40 there.
    EXPECT_EQ(battle.enemyStone, (std::array<int, 4>{7, 8, 0, 0}));
    // An array element that is not an object is not dropped. It becomes a default entry, so the
    // list length still matches the reply.
    ASSERT_EQ(battle.rankList.size(), 1u);
    EXPECT_EQ(battle.rankList[0].nick, "");
    EXPECT_EQ(battle.leftDays, 0);
    EXPECT_EQ(battle.resultRank, 0);
    EXPECT_EQ(battle.resultReward, (std::array<int, 2>{0, 0}));
}

TEST_F(BattleModelTest, OpponentListIsReplaced) {
    BattleInfoListModel& opponents = BattleInfoListModel::inst();
    opponents.parse(json(R"([{"nick": "A", "frCode": "F1", "level": 3, "battleWin": 4, "battleLose": 5,
                              "battleForce": 600, "leaderCard": 7}, {"nick": "B"}])"));
    ASSERT_EQ(opponents.list.size(), 2u);
    EXPECT_EQ(opponents.list[0].frCode, "F1");
    EXPECT_EQ(opponents.list[0].battleForce, 600);
    // The second reply is shorter than the first, so a size of 1 shows that the old entries are
    // gone and nothing was appended. The mistyped nick and level then read as defaults.
    opponents.parse(json(R"([{"nick": 5, "level": "3"}])"));
    ASSERT_EQ(opponents.list.size(), 1u);
    EXPECT_EQ(opponents.list[0].nick, "");
    EXPECT_EQ(opponents.list[0].level, 0);
}

}  // namespace
