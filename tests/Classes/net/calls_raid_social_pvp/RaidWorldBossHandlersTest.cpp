/*
 * Checks how replies to the raid, world boss and hellgate calls change the singleton models, and
 * which error codes open a dialog or are left to the screen. Handlers are called directly with
 * parsed JSON; the world boss tests also send requests and compare their bodies. There a turn's
 * damage waits in the battle's turn counters when the request is made and joins the totals only
 * when a good reply arrives. The gauge checks depend on the fixture's fixed clock.
 */
#include <cstdio>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/HellgateListModel.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/RewardModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/system/Clock.h"
#include "tests/Classes/net/calls_raid_social_pvp/RaidSocialPvpFixture.h"

namespace raidsocialpvptest {
namespace {

constexpr const char* kSuffix = "&version=VER 2.0.4&res_ver=0";
constexpr std::int64_t kFixedNow = 1400000000;  // the pipeline fixture's clock

// A server time text minutesAgo before the fixture's fixed clock.
std::string serverTimeMinutesAgo(int minutesAgo) {
    // The 60LL keeps the product in 64 bits. Five minutes gives 1400000000 - 300 = 1399999700,
    // which is then written out in local time.
    const auto time = g2d::Clock::toLocal(kFixedNow - minutesAgo * 60LL);
    // The text takes 19 characters and a terminator, so 32 bytes leave room.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time->year, time->month, time->day,
                  time->hour, time->minute, time->second);
    return text;
}

using RaidHandlersTest = RaidSocialPvpFixture;

// With no damage rows the sequence moves on by one, 10 to 11; with rows it becomes one past the
// newest, 34 + 1 = 35.
TEST_F(RaidHandlersTest, RaidTurnMovesLastSeqPastTheNewestDamageAndRefillsTheHellGauge) {
    RaidListGameModel& boss = RaidListGameModel::inst();
    boss.lastSeq = 10;
    AccountModel& account = AccountModel::inst();
    // Base 3 and a last refill five minutes ago must show 8, which is one point a minute.
    account.hellGaugeBase = 3;
    account.maxHellGauge = 20;
    account.lastHellGaugeTime = serverTimeMinutesAgo(5);

    handlers().raidTurnOver("", parsed(R"({"remainHP":900,"damageList":[]})"));
    EXPECT_EQ(boss.lastSeq, 11);
    EXPECT_EQ(boss.hp, 900);
    EXPECT_EQ(account.hellGauge, 8);

    handlers().raidTurnOver("", parsed(R"({"damageList":[{"damage":5,"seq":30,"nick":"a"},
                                                         {"damage":7,"seq":34,"nick":"b"}]})"));
    EXPECT_EQ(boss.lastSeq, 35);
    EXPECT_EQ(boss.hp, 900);  // no "remainHP": kept
    ASSERT_EQ(RaidDamageListModel::inst().damageList.size(), 2u);

    // At a point a minute, 600 minutes would go far past the maximum of 20. The refused turn comes
    // first, and the good one after it shows the cap.
    account.lastHellGaugeTime = serverTimeMinutesAgo(600);
    handlers().raidTurnOver("10000", parsed(R"({"remainHP":1,"damageList":[]})"));
    EXPECT_EQ(boss.lastSeq, 35);  // every code is the battle's: nothing stored, no dialog
    EXPECT_EQ(boss.hp, 900);
    EXPECT_EQ(topDialog(), nullptr);
    handlers().raidTurnOver("", parsed(R"({"damageList":[]})"));
    EXPECT_EQ(account.hellGauge, 20);  // capped at the maximum
}

TEST_F(RaidHandlersTest, RaidRewardPagesHoldWholeGroupsOfSevenAndTheSpinnerHidesEvenOnAnError) {
    auto rows = [](int count) {
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < count; ++i) {
            Json::Value row;
            // Ranks start at 1, so a row's rank tells which rows made it onto a page.
            row["rank"] = i + 1;
            list.append(row);
        }
        return list;
    };
    Json::Value data;
    // Fifteen rows fill two pages of seven and leave one over, which gets no page of its own; the
    // fourteen of "list2" fit exactly.
    data["list"] = rows(15);
    data["list2"] = rows(14);
    data["period"]["begin"] = "b";
    data["period"]["end"] = "e";
    handlers().raidGetRewardList("", data);
    RaidListModel& raids = RaidListModel::inst();
    ASSERT_EQ(raids.rewardPages.size(), 2u);
    EXPECT_EQ(raids.rewardPages[1].size(), 7u);
    EXPECT_EQ(raids.rewardPages[1].back().rank, 14);  // the fifteenth row is dropped
    EXPECT_EQ(raids.rewardPages2.size(), 2u);
    EXPECT_EQ(raids.periodEnd, "e");

    // The handler is called without a request, so the test shows the loading bar itself. The error
    // path must hide it, open a dialog and keep the two pages already stored.
    vu::showLoadingBar(screen_);
    handlers().raidGetRewardList("7", Json::Value());
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_NE(topDialog(), nullptr);
    EXPECT_EQ(raids.rewardPages.size(), 2u);
}

TEST_F(RaidHandlersTest, RaidAttacksLeaveTheGateCodesToTheScreenAndStoreTheBossAndGauges) {
    RewardModel::inst().gainedExp = 4;
    RewardModel::inst().gainedGold = 5;
    // Codes 51 and 1 store nothing, open no dialog and leave the gained experience at 4, even
    // though the reply carries a boss.
    for (const char* code : {"51", "1"}) {
        handlers().raidAttack(code, parsed(R"({"raidInfo":{"key":"rk","hp":1}})"));
        EXPECT_EQ(RaidListGameModel::inst().key, "");
    }
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(RewardModel::inst().gainedExp, 4);

    // Leaves a value in SceneReward before the attack that succeeds; afterwards isExist is false
    // and the gained gold has gone from 5 to 0.
    KRV::SceneReward::goldValues.push_back(10);
    handlers().raidAttack("", parsed(R"({"raidInfo":{"key":"rk","hp":500,"maxHp":800},"battleGauge":4,
        "lastBattleGaugeTime":"2014-05-13 10:00:00","hellGauge":6,"lastHellGaugeTime":"2014-05-13 11:00:00",
        "mission":12})"));
    EXPECT_EQ(RaidListGameModel::inst().key, "rk");
    EXPECT_EQ(RaidListGameModel::inst().maxHp, 800);
    AccountModel& account = AccountModel::inst();
    EXPECT_EQ(account.battleGaugeBase, 4);
    EXPECT_EQ(account.hellGaugeBase, 6);
    EXPECT_EQ(account.lastHellGaugeTime, "2014-05-13 11:00:00");
    EXPECT_EQ(RewardModel::inst().gainedGold, 0);
    EXPECT_FALSE(KRV::SceneReward::isExist());
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 12);

    // A "raidInfo" that is not an object leaves the stored boss alone, yet the gauge in the same
    // reply is still taken.
    handlers().raidFirstAttack("", parsed(R"({"raidInfo":"not an object","hellGauge":2,"mission":30})"));
    EXPECT_EQ(RaidListGameModel::inst().key, "rk");
    EXPECT_EQ(account.hellGaugeBase, 2);
    EXPECT_EQ(account.battleGaugeBase, 4);                  // absent: kept
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 12);  // the first attack takes no mission

    // Any code not left to the screen, here 3, opens a dialog, and the gauge of 9 in its data is
    // not stored.
    handlers().raidAttack("3", parsed(R"({"hellGauge":9})"));
    EXPECT_NE(topDialog(), nullptr);
    EXPECT_EQ(account.hellGaugeBase, 2);
}

TEST_F(RaidHandlersTest, RaidListMarksAnOpenRaidAndHeartRefillShowsAtOnce) {
    // One row with state 2 is enough to mark a raid as open. The flag is worked out anew for each
    // list, so the next reply, with state 1 alone, turns it off.
    handlers().raidGetList("", parsed(R"({"list":[{"state":1,"key":"done"},{"state":2,"key":"run"}],
                                          "period":{"begin":"b1","end":"e1"}})"));
    EXPECT_TRUE(RaidListModel::inst().isOpen);
    EXPECT_EQ(RaidListModel::inst().periodBegin, "b1");
    handlers().raidGetList("", parsed(R"({"list":[{"state":1}]})"));
    EXPECT_FALSE(RaidListModel::inst().isOpen);

    // The refill sets both the shown gauge and its base to 15 and takes "updateTime" as the new
    // refill start, so later minutes count from there.
    handlers().raidUseHeart("", parsed(R"({"hellGauge":15,"heart":3,"updateTime":"2014-05-13 12:00:00"})"));
    AccountModel& account = AccountModel::inst();
    EXPECT_EQ(account.hellGauge, 15);
    EXPECT_EQ(account.hellGaugeBase, 15);
    EXPECT_EQ(account.heart, 3);
    EXPECT_EQ(account.lastHellGaugeTime, "2014-05-13 12:00:00");
}

// --- world boss -------------------------------------------------------------------------------------

class WorldBossTest : public RaidSocialPvpFixture {
  protected:
    void SetUp() override {
        RaidSocialPvpFixture::SetUp();
        // The source is asked at call time, so clearing battleOn_ makes the battle vanish in the
        // middle of a test. The lambda holds this and must not be called after the fixture is
        // gone.
        HttpRequest::WorldBoss::setLiveBattleSource([this]() { return battleOn_ ? &battle_ : nullptr; });
    }
    // The call only queues its request; the frame sends it, and only then does lastSent hold its
    // body.
    std::string sendNow(const std::function<HttpConnector*()>& call) {
        call();
        frame();
        return host_.lastSent().body;
    }
    void answer(const std::string& reply) {
        deliver(host_.lastSent().id, reply);
        frame();
    }

    // Stands in for the live battle's counters, so tests can read the turn and total figures
    // directly.
    KRV::WorldBossBattleCounters battle_;
    bool battleOn_ = true;
};

TEST_F(WorldBossTest, TwoTurnsJoinTheTotalsOnlyOnceTheirRepliesAreBack) {
    handlers().worldBossGetList("", parsed(R"({"worldbosslist":{"id":3,"hp":"50000000000"},
                                               "period":{"version":8,"registered":true}})"));
    ASSERT_EQ(WorldBossListModel::inst().bossVersion, 8);
    WorldBossResult& standing = WorldBossResult::inst();
    standing.damageScore = 1000;
    standing.blockScore = 40;
    standing.damageRank = 5;

    // The scores sent are the known standing plus this turn: 1000 + 300 = 1300 and 40 + 12 = 52.
    // Ranks go out as last known, and the sequence is 0 because no turn has been answered yet.
    EXPECT_EQ(sendNow([] { return HttpRequest::WorldBoss::turnOver("LK", 300, 12); }),
              std::string("loginKey=LK&xnelakstp_bossversion=8&xnelakstp_damage=300&xnelakstp_block=12"
                          "&xnelakstp_damage_score=1300&xnelakstp_damage_rank=5&xnelakstp_block_score=52"
                          "&xnelakstp_block_rank=0&xnelakstp_seq=0") +
                  kSuffix);
    EXPECT_EQ(battle_.wbTurnDamage, 300);
    EXPECT_EQ(battle_.wbTotalDamage, 0);
    // Health comes as text and needs 64 bits, being far above the 32-bit range. This reply also
    // moves the turn's 300 and 12 into the totals and empties the turn counter.
    answer(R"({"error":"","data":{"WorldBossCurrentHp":"49999999700","seq":21,
              "ranking":{"damageScore":1290,"damageRank":4,"blockScore":50,"blockRank":9}}})");
    EXPECT_EQ(WorldBossListModel::inst().currentBoss.front().hp, 49999999700LL);
    EXPECT_EQ(standing.damageScore, 1290);  // the server's scores replace the sums
    EXPECT_EQ(battle_.wbTotalDamage, 300);
    EXPECT_EQ(battle_.wbTotalBlockCount, 12);
    EXPECT_EQ(battle_.wbTurnDamage, 0);

    // Builds on the server's figures, not the client's earlier sum: 1290 + 200 = 1490, with rank 4
    // and sequence 21 from the first reply.
    const std::string second = sendNow([] { return HttpRequest::WorldBoss::turnOver("LK", 200, 8); });
    EXPECT_NE(second.find("xnelakstp_damage_score=1490&xnelakstp_damage_rank=4"), std::string::npos);
    EXPECT_NE(second.find("&xnelakstp_seq=21"), std::string::npos);
    // The battle ends before the second reply: only the confirmed turn is reported.
    EXPECT_EQ(sendNow([] { return HttpRequest::WorldBoss::attackEnd("LK", 0, 0); }),
              std::string("loginKey=LK&xnelakstp_bossversion=8&xnelakstp_total_damage=300"
                          "&xnelakstp_total_blockcount=12") +
                  kSuffix);
    // The handler is called directly because answer() would reply to the attackEnd request, which
    // is now the last one sent. The late reply brings the totals to 300 + 200 = 500 and 12 + 8 =
    // 20.
    handlers().worldTurnOver("", parsed(R"({"seq":22})"));
    EXPECT_EQ(sendNow([] { return HttpRequest::WorldBoss::attackEnd("LK", 0, 0); }),
              std::string("loginKey=LK&xnelakstp_bossversion=8&xnelakstp_total_damage=500"
                          "&xnelakstp_total_blockcount=20") +
                  kSuffix);
}

TEST_F(WorldBossTest, ARefusedTurnStaysOutOfTheTotalsAndAReplyWithoutABattleStillUpdatesTheModels) {
    handlers().worldBossGetList("", parsed(R"({"worldbosslist":{"hp":"900"}})"));
    HttpRequest::WorldBoss::turnOver("LK", 70, 3);
    // A refused turn is dropped, not kept for later: the 70 leaves the turn counter without
    // reaching the total, and the health and sequence in the data are ignored.
    handlers().worldTurnOver("20000", parsed(R"({"WorldBossCurrentHp":"0","seq":9})"));
    EXPECT_EQ(battle_.wbTotalDamage, 0);
    EXPECT_EQ(battle_.wbTurnDamage, 0);
    EXPECT_EQ(WorldBossListModel::inst().currentBoss.front().hp, 900);
    EXPECT_EQ(topDialog(), nullptr);  // the battle answers the code

    HttpRequest::WorldBoss::turnOver("LK", 40, 2);
    battleOn_ = false;  // the battle has gone meanwhile
    // With no live battle the reply still updates the boss's health and sequence, but no counter
    // moves, so the 40 stays in the turn counter.
    handlers().worldTurnOver("", parsed(R"({"WorldBossCurrentHp":"860","seq":10})"));
    EXPECT_EQ(WorldBossListModel::inst().currentBoss.front().hp, 860);
    EXPECT_EQ(WorldBossListModel::inst().turnOverSeq, 10);
    EXPECT_EQ(battle_.wbTotalDamage, 0);
    EXPECT_EQ(battle_.wbTurnDamage, 40);  // untouched
}

TEST_F(WorldBossTest, AttackSpendsAFreeAttackDownToZeroAndReadsHealthOnlyFromText) {
    handlers().worldBossGetList("", parsed(R"({"worldbosslist":{"hp":"1"},"worldbossFreeattack":1})"));
    // None of these codes spends the one free attack or opens a dialog.
    for (const char* code : {"51", "1", "20000"}) {
        handlers().worldAttack(code, parsed(R"({"gem":1})"));
    }
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(WorldBossListModel::inst().freeAttack, 1);

    // The reply has no wine value, so 9 must survive while "gem" is stored as cash.
    AccountModel::inst().wine = 9;
    // A good reply spends the free attack, 1 to 0. The time attack's missing time reads as 0, and
    // the health again needs 64 bits.
    handlers().worldAttack("", parsed(R"({"WorldBossCurrentHp":"12345678901","gem":40,"battleGauge":2,
        "s_attack":{"time_attack":1,"time_attack_combo":5,"time_attack_gem":3},"mission":"7"})"));
    WorldBossListModel& bosses = WorldBossListModel::inst();
    EXPECT_EQ(bosses.freeAttack, 0);
    EXPECT_EQ(bosses.currentBoss.front().hp, 12345678901LL);
    EXPECT_TRUE(bosses.timeAttackOn);
    EXPECT_EQ(bosses.timeAttackCombo, 5);
    EXPECT_EQ(bosses.timeAttackTime, 0);
    EXPECT_EQ(AccountModel::inst().cash, 40);
    EXPECT_EQ(AccountModel::inst().wine, 9);
    EXPECT_EQ(AccountModel::inst().battleGaugeBase, 2);
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 0);  // not an integer

    // A second attack leaves the count at 0 and not -1. Health given as a number is not read: it
    // becomes 0, neither 777 nor the earlier value.
    handlers().worldAttack("", parsed(R"({"WorldBossCurrentHp":777})"));
    EXPECT_EQ(bosses.freeAttack, 0);
    EXPECT_EQ(bosses.currentBoss.front().hp, 0);
}

TEST_F(RaidHandlersTest, HellgateClearMarksTheStageAndIgnoresADifficultyOutOfRange) {
    // The outer list holds one group for each difficulty, so difficulty 1 is groups[0].
    handlers().hellgateGetList("", parsed(R"({"list":[[{"questId":301,"state":1}],[],[]],
        "itemInfo":[{"itemType":2,"itemId":7}]})"));
    HellgateListModel& gates = HellgateListModel::inst();
    ASSERT_EQ(gates.groups[0].size(), 1u);
    EXPECT_EQ(gates.itemInfo[0].itemId, 7);

    // Clearing quest 301 sets its state to 3 and appends "nextQuest" to the same group, which then
    // holds two stages.
    handlers().hellgateClear("", parsed(R"({"difficulty":1,"questId":301,"nextQuest":{"questId":302}})"));
    EXPECT_EQ(gates.groups[0][0].state, 3);
    EXPECT_TRUE(gates.groups[0][0].cleared);
    ASSERT_EQ(gates.groups[0].size(), 2u);
    // With no "nextQuest" there is nothing to append, and the whole difficulty is marked as
    // cleared and newly cleared.
    handlers().hellgateClear("", parsed(R"({"difficulty":1,"questId":302})"));
    EXPECT_TRUE(HellgateTimeModel::inst().clear[0]);
    EXPECT_TRUE(HellgateTimeModel::inst().newlyCleared[0]);

    // Difficulties run from 1 to 3. Since the index is one less, 0 and -1 would fall before the
    // first group and 4 past the last, so neither handler may act on them.
    for (const char* difficulty : {"0", "4", "-1"}) {
        handlers().hellgateClear("", parsed(std::string(R"({"questId":1,"difficulty":)") + difficulty + "}"));
        handlers().hellgateFail(
            "", parsed(std::string(R"({"questInfo":{"questId":1},"difficulty":)") + difficulty + "}"));
    }
    EXPECT_EQ(gates.groups[0].size(), 2u);

    // A failure updates the stage with the same quest id in place: 302 is at index 1 and takes the
    // fare of 9.
    handlers().hellgateFail("", parsed(R"({"difficulty":1,"questInfo":{"questId":302,"state":2,"fare":9}})"));
    EXPECT_EQ(gates.groups[0][1].fare, 9);
}

}  // namespace
}  // namespace raidsocialpvptest
