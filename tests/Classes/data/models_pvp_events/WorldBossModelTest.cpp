/*
 * Checks the world boss list and the world boss result against full, partial and wrongly typed
 * replies. The list model does more than store: the restart flag decides where the previous bosses
 * come from, and it also drives the notice state and open time in AccountModel. The result model
 * first takes over the player's standing from a reply and then counts on from it during battle.
 * Much of the checking is about which values survive a reply that lacks them.
 */
#include <limits>

#include "data/model/AccountModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

class WorldBossModelTest : public modeltest::ModelTest {};

// Health and attack prices are sent as text, the other figures as numbers. The health of
// 123456789012 does not fit in 32 bits, so a field or conversion narrowed to int would show up in
// the tests.
const char* const kBossList = R"({
    "worldbosslist": {"name_en": "Titan", "name_pt": "Tita", "id": 3, "level": 90, "size": 4, "a_type": 2,
                      "atk": 1500, "hpcount": 5, "hp": "123456789012", "turn": 2, "o1Type": 12, "o1Num": 3,
                      "o1Pos": 2324, "weak": 1, "stamina": 2, "seq": 40, "key": "wb-3", "registered": true,
                      "ver": 7, "tableid": 12},
    "worldbossnextlist": {"name_en": "Kraken", "id": 4, "hp": "5000"},
    "worldboosrestart": 0,
    "worldbossprevlist": {"name_en": "Hydra", "id": 2},
    "WorldBossCurrentHp": "98765432109",
    "attackplus": {"gem": "30", "wine": "2", "w_attack": "3x", "attack": "2", "registered": true},
    "worldbossFreeattack": 2,
    "worldboss_restart_time": "2024-05-02 10:00:00",
    "worldbossOption": {"status": 1, "rankStatus": 2, "damageView": 1},
    "next_worldboss_attendance": {"my_point": 40, "reward_pt": 50, "reward": 5, "reward_num": 10,
                                  "lucky_type": 3, "lucky_num": 100},
    "list": [{"id": 1, "rank_type": 1, "type": 2, "startRank": 1, "rank": 10, "gem": 50, "reward": 5,
              "reward_num": 20, "lucky_type": 3, "lucky_num": 4, "lucky_percent": 25}],
    "s_attack": {"s_attack_time": "20:00", "time_attack": 1},
    "ranklist": [{"nick": "Top", "ranking": 1}]
})";

TEST_F(WorldBossModelTest, ReadsTheBossListWithItsSixtyFourBitHealth) {
    WorldBossListModel& bosses = WorldBossListModel::inst();
    bosses.parse(json(kBossList));
    ASSERT_EQ(bosses.currentBoss.size(), 1u);
    const WorldBossListNodeModel& boss = bosses.currentBoss[0];
    EXPECT_EQ(boss.hp, 123456789012LL);
    // The current health stands outside the boss object in the reply. It is stored on the list and
    // copied to the current boss, but not to the next one, which keeps 0.
    EXPECT_EQ(boss.currentHp, 98765432109LL);
    EXPECT_EQ(bosses.currentHp, 98765432109LL);
    EXPECT_EQ(boss.name(), "Titan");
    EXPECT_EQ(boss.hpcount, 5);
    EXPECT_EQ(boss.o1Pos, 2324);
    EXPECT_EQ(boss.key, "wb-3");
    EXPECT_TRUE(boss.registered);
    EXPECT_EQ(boss.ver, 7);
    EXPECT_EQ(boss.tableid, 12);
    ASSERT_EQ(bosses.nextBoss.size(), 1u);
    EXPECT_EQ(bosses.nextBoss[0].hp, 5000);
    EXPECT_EQ(bosses.nextBoss[0].currentHp, 0);
    ASSERT_EQ(bosses.prevBoss.size(), 1u);
    EXPECT_EQ(bosses.prevBoss[0].name_en, "Hydra");
    ASSERT_EQ(bosses.attackPlus.size(), 1u);
    EXPECT_EQ(bosses.attackPlus[0].gem, 30);
    EXPECT_EQ(bosses.attackPlus[0].wine, 2);
    // The text was "3x": reading stops at the first character that is not a digit and keeps what
    // came before it.
    EXPECT_EQ(bosses.attackPlus[0].w_attack, 3);
    EXPECT_EQ(bosses.attackPlus[0].attack, 2);
    EXPECT_EQ(bosses.freeAttack, 2);
    EXPECT_EQ(bosses.restartTime, "2024-05-02 10:00:00");
    EXPECT_EQ(AccountModel::inst().worldBossOpenTime, "");  // only while restarting
    EXPECT_EQ(bosses.option.rankStatus, 2);
    EXPECT_EQ(bosses.nextAttendance.lucky_num, 100);
    ASSERT_EQ(bosses.rewardList.size(), 1u);
    EXPECT_EQ(bosses.rewardList[0].lucky_percent, 25);
    EXPECT_TRUE(bosses.timeAttackOn);
    EXPECT_EQ(bosses.timeAttackTimeText, "20:00");
    ASSERT_EQ(bosses.rankList.size(), 1u);
    EXPECT_EQ(bosses.rankList[0].nick, "Top");
}

TEST_F(WorldBossModelTest, HealthAndPricesAreReadOnlyFromText) {
    WorldBossListModel& bosses = WorldBossListModel::inst();
    // These fields are the reverse of the usual rule: plain numbers are the wrong type here and
    // read as 0. Text without leading digits gives 0, a value too large for int is held at the
    // maximum, and the negative "-4" also ends as 0.
    bosses.parse(json(R"({"worldbosslist": {"hp": 5000}, "WorldBossCurrentHp": 77,
                          "attackplus": {"gem": 30, "wine": "abc", "w_attack": "99999999999", "attack": "-4"}})"));
    EXPECT_EQ(bosses.currentBoss[0].hp, 0);
    EXPECT_EQ(bosses.currentHp, 0);
    EXPECT_EQ(bosses.attackPlus[0].gem, 0);
    EXPECT_EQ(bosses.attackPlus[0].wine, 0);
    EXPECT_EQ(bosses.attackPlus[0].w_attack, std::numeric_limits<int>::max());
    EXPECT_EQ(bosses.attackPlus[0].attack, 0);
}

TEST_F(WorldBossModelTest, EmptyReplyChangesNothingAndNoTimeAttackTurnsItOff) {
    WorldBossListModel& bosses = WorldBossListModel::inst();
    bosses.parse(json(kBossList));
    // An empty object is ignored as a whole, so even the time attack stays on. The next reply has
    // one unrelated field, and that is enough for the missing s_attack to switch it off and clear
    // its text, while the bosses, prices and rewards are kept.
    bosses.parse(json("{}"));
    EXPECT_TRUE(bosses.timeAttackOn);
    EXPECT_EQ(bosses.timeAttackTimeText, "20:00");
    bosses.parse(json(R"({"worldbossFreeattack": 1})"));
    EXPECT_FALSE(bosses.timeAttackOn);
    EXPECT_EQ(bosses.timeAttackTimeText, "");
    EXPECT_EQ(bosses.currentBoss.size(), 1u);
    EXPECT_EQ(bosses.attackPlus.size(), 1u);
    EXPECT_EQ(bosses.rewardList.size(), 1u);
}

TEST_F(WorldBossModelTest, RestartFlagDrivesTheNoticeState) {
    // A restart clears the notice, whether it was open or already seen. A running event opens it
    // only from the none state; a notice already seen stays seen, since otherwise each new reply
    // would show it again.
    const struct {
        int restart;
        int noticeBefore;
        int noticeAfter;
    } cases[] = {{1, AccountModel::kWorldBossNoticeOpen, AccountModel::kWorldBossNoticeNone},
                 {1, AccountModel::kWorldBossNoticeSeen, AccountModel::kWorldBossNoticeNone},
                 {0, AccountModel::kWorldBossNoticeNone, AccountModel::kWorldBossNoticeOpen},
                 {0, AccountModel::kWorldBossNoticeSeen, AccountModel::kWorldBossNoticeSeen}};
    for (const auto& c : cases) {
        AccountModel::inst().worldBossNotice = c.noticeBefore;
        WorldBossListModel::inst().parse(json(R"({"worldboosrestart": )" + std::to_string(c.restart) + "}"));
        EXPECT_EQ(AccountModel::inst().worldBossNotice, c.noticeAfter) << c.restart << "/" << c.noticeBefore;
    }
}

TEST_F(WorldBossModelTest, RestartingEventCollectsFallenBossesAndOpenTime) {
    WorldBossListModel& bosses = WorldBossListModel::inst();
    const char* const restarting = R"({"worldboosrestart": 1, "worldbosslist": {"name_en": "Titan"},
        "worldbossprevlist": {"name_en": "Ignored"}, "worldboss_restart_time": "2024-05-03 09:00:00"})";
    // While the event restarts, the current boss counts as fallen and is appended to the previous
    // list, and the reply's own previous boss is ignored. No duplicates are filtered, so parsing
    // the same reply twice leaves "Titan" there twice. The current boss is replaced each time and
    // stays single.
    bosses.parse(json(restarting));
    bosses.parse(json(restarting));
    ASSERT_EQ(bosses.prevBoss.size(), 2u);
    EXPECT_EQ(bosses.prevBoss[1].name_en, "Titan");
    EXPECT_EQ(bosses.currentBoss.size(), 1u);
    EXPECT_EQ(AccountModel::inst().worldBossOpenTime, "2024-05-03 09:00:00");
    // Once the event runs again the previous list is replaced.
    bosses.parse(json(R"({"worldboosrestart": 0, "worldbossprevlist": {"name_en": "Hydra"}})"));
    ASSERT_EQ(bosses.prevBoss.size(), 1u);
    EXPECT_EQ(bosses.prevBoss[0].name_en, "Hydra");
}

// The ranks differ on purpose: 12 and 30 in the running standing, 11 and 29 in the final one. A
// test can then see that the final ranks win when both are sent.
const char* const kResult = R"({
    "ranking": {"totalUsers": 900, "damageRank": 12, "damageScore": 450000, "blockRank": 30, "blockScore": 800},
    "time": {"day": 1, "hour": 2, "minute": 3},
    "finalrank": {"damageRank": 11, "blockRank": 29,
                  "finaldamagetable": {"type": 2, "rank": 11, "id": 9, "gem": 50, "reward": 5, "reward_num": 10,
                                       "lucky_type": 3, "lucky_num": 4, "lucky_percent": 20},
                  "finalblocktable": {"type": 1, "rank": 29, "reward": 6, "reward_num": 2}},
    "attendance_reward": [{"tableid": 1, "id": 2, "reward_pt": 100, "reward": 5, "reward_num": 10,
                           "lucky_type": 0, "lucky_num": 0, "lucky_percent": 0, "seq": 4, "registered": true,
                           "key": 77}, {"id": 3}],
    "worldbossuserpoint": {"maxpoint": 500, "userpoint": 120},
    "reward_type": 4
})";

TEST_F(WorldBossModelTest, ResultReadsStandingAndFinalTables) {
    WorldBossResult& result = WorldBossResult::inst();
    result.parse(json(kResult));
    EXPECT_EQ(result.totalUsers, 900);
    EXPECT_EQ(result.damageRank, 11);
    EXPECT_EQ(result.damageScore, 450000);
    EXPECT_EQ(result.blockRank, 29);
    EXPECT_EQ(result.blockScore, 800);
    EXPECT_EQ(result.day, 1);
    EXPECT_EQ(result.minute, 3);
    // Marks that this reply had a finalrank part. It has to be asked before the final rewards are
    // used, because those outlive a later reply without one.
    EXPECT_TRUE(result.hasFinalResult);
    EXPECT_EQ(result.finalDamageType, 2);
    EXPECT_EQ(result.finalDamageRank, 11);
    EXPECT_EQ(result.finalBlockType, 1);
    ASSERT_TRUE(result.finalDamageReward.has_value());
    EXPECT_EQ(result.finalDamageReward->gem, 50);
    EXPECT_EQ(result.finalDamageReward->lucky_percent, 20);
    EXPECT_EQ(result.finalDamageReward->id, 0);  // only the prize is taken from the table
    EXPECT_EQ(result.finalDamageReward->rank, 0);
    ASSERT_TRUE(result.finalBlockReward.has_value());
    EXPECT_EQ(result.finalBlockReward->reward, 6);
    ASSERT_EQ(result.attendanceRewards.size(), 2u);
    EXPECT_EQ(result.attendanceRewards[0].key, 77);
    EXPECT_TRUE(result.attendanceRewards[0].registered);
    EXPECT_EQ(result.maxpoint, 500);
    EXPECT_EQ(result.userpoint, 120);
    EXPECT_EQ(result.rewardType, 4);
}

TEST_F(WorldBossModelTest, ResultWithoutScoresOrFinalRankKeepsWhatItLacks) {
    WorldBossResult& result = WorldBossResult::inst();
    result.parse(json(kResult));
    // The ranking part is present but nearly empty, and its fields differ: a missing blockScore
    // keeps 800, while missing ranks and user totals become 0. The final reward also stays
    // although hasFinalResult turns false, and an empty attendance array leaves the two old rows
    // in place.
    result.parse(json(R"({"ranking": {"damageScore": "1"}, "attendance_reward": []})"));
    EXPECT_EQ(result.blockScore, 800);
    EXPECT_EQ(result.blockRank, 0);
    EXPECT_EQ(result.damageScore, 0);  // present with the wrong type
    EXPECT_EQ(result.totalUsers, 0);
    EXPECT_FALSE(result.hasFinalResult);
    ASSERT_TRUE(result.finalDamageReward.has_value());
    EXPECT_EQ(result.finalDamageReward->gem, 50);
    EXPECT_EQ(result.attendanceRewards.size(), 2u);
    EXPECT_EQ(result.rewardType, 4);
}

TEST_F(WorldBossModelTest, RunningScoresCountUpWithoutOverflow) {
    WorldBossResult& result = WorldBossResult::inst();
    result.parse(json(kResult));
    result.addDamage(500);
    result.startBattle();
    result.addClearedBlocks(12);
    result.addClearedBlocks(3);
    result.addDamage(2000);
    // The 2000 counted before would push this sum past the largest int, so the counter stops at
    // the maximum. Signed overflow would be undefined behaviour.
    result.addDamage(std::numeric_limits<int>::max());
    EXPECT_EQ(result.blockCount, 15);
    EXPECT_EQ(result.damageCount, std::numeric_limits<int>::max());
    // The turn's scores go on top of the totals from the reply: 450000 + 1000 gives 451000 and 800
    // + 15 gives 815. The battle counters checked above are separate from these totals.
    result.addTurnOverScores(1000, 15);
    EXPECT_EQ(result.damageScore, 451000);
    EXPECT_EQ(result.blockScore, 815);

    // A copy keeps the scores and owns its own final rows.
    WorldBossResult copy;
    copy = result;
    // Emptying the original's reward would also empty the copy's if the two shared it.
    result.finalDamageReward.reset();
    EXPECT_EQ(copy.blockScore, 815);
    ASSERT_TRUE(copy.finalDamageReward.has_value());
}

}  // namespace
