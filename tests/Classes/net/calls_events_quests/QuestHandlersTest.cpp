/*
 * Feeds prepared server replies to the quest, devil castle and daily dungeon handlers and checks
 * what each one leaves in the shared models, the reward queues, the stored settings and the dialog
 * on top. A test hands reply() a handler, an error code that is empty for success, and the JSON
 * data, then reads the singletons the handler wrote to. One parameterized suite runs the same two
 * checks over four attack handlers, and the other tests use the helpers of QuestHandlersTest
 * directly. Several tests send replies in sequence and count on what the earlier ones left, so the
 * order of the calls inside a test matters.
 */
#include <string>
#include <vector>

#include "scenes/events/SceneDevilCastle.h"
#include "data/model/AccountModel.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DayDungeonListModel.h"
#include "data/model/DayDungeonRewardListModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/RewardModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "data/model/StoneModel.h"
#include "platform/engine/system/UserDefault.h"
#include "tests/Classes/net/calls_events_quests/HandlerFixture.h"

namespace eventquesttest {
namespace {

using Queue = KRV::SceneReward::Queue;

// A stage of `areas` areas with `monsters` monster ids each, under the member the mode reads.
std::string stageJson(int areas, int monsters) {
    // stageJson(2, 2) gives [{"itemType":0,"enemy":[100,101]},{"itemType":1,"enemy":[200,201]}],
    // so itemType doubles as the area's index.
    std::string scene = "[";
    for (int area = 0; area < areas; ++area) {
        scene += area ? ",{" : "{";
        scene += "\"itemType\":" + std::to_string(area) + ",\"enemy\":[";
        // The id tells both positions: the hundreds are the area index plus one and the rest is
        // the monster index. This holds while an area has fewer than 100 monsters.
        for (int monster = 0; monster < monsters; ++monster)
            scene += (monster ? "," : "") + std::to_string(100 * (area + 1) + monster);
        scene += "]}";
    }
    return scene + "]";
}

// Adds access to the account and the two quest worlds, plus helpers that put known quests or
// emblems in place before a reply arrives.
class QuestHandlersTest : public HandlerFixture {
  protected:
    static AccountModel& account() { return AccountModel::inst(); }
    // The index counts from 0. Tests write through one call and read through another, so they rely
    // on getting the same list back for the same index.
    static QuestListModel& world(int index) { return *QuestListModel::CreateInstance(index); }
    // Keeps the stored order, so comparing the result with a literal list catches a wrong order or
    // a doubled entry as well as a missing one.
    static std::vector<int> stageIds(int index) {
        std::vector<int> ids;
        for (const QuestModel& quest : world(index).stages) ids.push_back(quest.stageId);
        return ids;
    }
    // Appends without clearing, so a second call on the same world adds to the first. Replies
    // number lands from 1 while worlds count from 0, hence land 1 for world(0).
    static void holdQuests(int index, const std::vector<int>& ids) {
        for (int id : ids) {
            QuestModel quest;
            quest.stageId = id;
            quest.land = index + 1;
            world(index).stages.push_back(quest);
        }
    }
    // Goes through the model's own parser with twelve slots at count 0, so any count read later
    // comes from the pickups of the test.
    static void holdTwelveEmblems() {
        MedalListModel::inst().parse(parsed(R"({"slot":[0,0,0,0,0,0,0,0,0,0,0,0]})"));
    }
};

// One row of the attack suite. The handler is both what gets called and the key by which a check
// finds the model to look at; name becomes part of the test name, so it has to be unique and
// alphanumeric.
struct AttackReply {
    const char* name;
    DefaultCallBack::Handler handler;
    // An owning string, because the rows are joined at run time from literals and the result of
    // stageJson.
    std::string okData;
};

class AttackReplyTest : public QuestHandlersTest, public ::testing::WithParamInterface<AttackReply> {};

// Sends the complete success data along with each error, so an untouched model shows that the
// handler stopped at the error and not that it had nothing to read.
TEST_P(AttackReplyTest, NotEnoughStaminaIsLeftToTheScreenAndOtherErrorsGetTheDialog) {
    const AttackReply& row = GetParam();
    // 500 differs from the 90 in the quest rows, so gold taken from a refused reply would show.
    account().money = 500;
    reply(row.handler, "51", row.okData);
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(account().money, 500);
    EXPECT_TRUE(QuestInfoModel::inst().areas.empty());
    EXPECT_TRUE(DevilInfoModel::inst().areas.empty());

    // The silent code has to go first: once this reply has opened a dialog, a check for no dialog
    // could no longer tell the two codes apart.
    reply(row.handler, "8", row.okData);
    EXPECT_NE(topDialog(), nullptr);
    EXPECT_EQ(account().money, 500);
    EXPECT_TRUE(DayDungeonInfoModel::inst().areas.empty());
}

// Areas and monsters beyond the battle's six areas of four never reach the model the battle is set
// up from.
TEST_P(AttackReplyTest, TheStageIsKeptToSixAreasOfFourMonsters) {
    const AttackReply& row = GetParam();
    reply(row.handler, "", row.okData);
    // Picked by handler. A row added without a branch here leaves the pointer null and stops at
    // the ASSERT below instead of being dereferenced.
    const std::vector<QuestSceneModel>* areas = nullptr;
    if (row.handler == &DefaultCallBack::questAttack) areas = &QuestInfoModel::inst().areas;
    if (row.handler == &DefaultCallBack::questAttackBoss) areas = &QuestBossInfoModel::inst().areas;
    if (row.handler == &DefaultCallBack::devilAttack) areas = &DevilInfoModel::inst().areas;
    if (row.handler == &DefaultCallBack::daydungeonAttack) areas = &DayDungeonInfoModel::inst().areas;
    ASSERT_NE(areas, nullptr);
    // An ASSERT, since back() on an empty vector below would be undefined.
    ASSERT_EQ(areas->size(), 6u);
    for (const QuestSceneModel& area : *areas) EXPECT_EQ(area.enemies.size(), 4u);
    EXPECT_EQ(areas->back().itemType, 5);
    // The sixth area has index 5 and its fourth monster index 3, so the id is 100 * 6 + 3 = 603.
    // The quest row sends six monsters per area and would end in 605 if nothing were cut, and
    // keeping the last areas instead of the first would change the hundreds.
    EXPECT_EQ(areas->back().enemies.back().monsterId, 603);
}

// Each row sends more than four monsters per area, and three of them more than six areas; the
// daily dungeon sends exactly six. The scene sits inside questInfo or devilInfo for three modes
// and at the top level for the daily dungeon.
INSTANTIATE_TEST_SUITE_P(FourModes, AttackReplyTest,
                         ::testing::Values(AttackReply{"Quest", &DefaultCallBack::questAttack,
                                                       R"({"money":90,"questInfo":{"stageId":40,"scene":)" +
                                                           stageJson(8, 6) + "}}"},
                                           AttackReply{"BossStage", &DefaultCallBack::questAttackBoss,
                                                       R"({"money":90,"questInfo":{"stageId":42,"scene":)" +
                                                           stageJson(7, 5) + "}}"},
                                           AttackReply{"DevilCastle", &DefaultCallBack::devilAttack,
                                                       R"({"devilTicket":2,"devilInfo":{"floor":1,"scene":)" +
                                                           stageJson(9, 8) + "}}"},
                                           AttackReply{"DailyDungeon", &DefaultCallBack::daydungeonAttack,
                                                       R"({"seq":3,"scene":)" + stageJson(6, 7) + "}"}),
                         [](const ::testing::TestParamInfo<AttackReply>& info) { return info.param.name; });

TEST_F(QuestHandlersTest, AQuestAttackSpendsStaminaThroughTheClockBaseAndSetsGold) {
    // Starts apart from the reply's 25, so it shows which of the two stamina fields the handler
    // wrote.
    account().stamina = 30;
    reply(
        &DefaultCallBack::questAttack, "",
        R"({"stamina":25,"money":1200,"lastStaminaTime":"2014-05-13 10:00:00","questInfo":{"stageId":40}})");
    EXPECT_EQ(QuestInfoModel::inst().stageId, 40);
    EXPECT_EQ(account().staminaBase, 25);
    EXPECT_EQ(account().stamina, 30);  // the shown value follows on the clock's next tick
    EXPECT_EQ(account().money, 1200);
    EXPECT_EQ(account().lastStaminaTime, "2014-05-13 10:00:00");

    // The boss handler writes the same account members, so the 25, the 1200 and the time of the
    // first reply must all be overwritten here rather than survive.
    reply(&DefaultCallBack::questAttackBoss, "", R"({"stamina":"20","questInfo":{"stageId":42}})");
    EXPECT_EQ(QuestBossInfoModel::inst().stageId, 42);
    EXPECT_EQ(account().staminaBase, 0);  // wrong types and missing members read as 0 and ""
    EXPECT_EQ(account().money, 0);
    EXPECT_EQ(account().lastStaminaTime, "");
}

TEST_F(QuestHandlersTest, ClearingAQuestInTheNextWorldOpensTheMapThere) {
    // Only world 0 holds quests, so the single id found in world 1 afterwards can only be the
    // reply's next quest, filed under land 2, index 1.
    holdQuests(0, {35, 36});
    reply(&DefaultCallBack::questClear, "",
          R"({"quest":{"stageId":36,"land":1,"clearCount":1},"nextQuest":{"stageId":1,"land":2},)"
          R"("gainedExp":120,"gainedGold":300})");
    EXPECT_EQ(stageIds(1), std::vector<int>{1});
    EXPECT_EQ(RewardModel::inst().gainedExp, 120);
    EXPECT_EQ(RewardModel::inst().gainedGold, 300);
    EXPECT_EQ(KRV::SceneWorldMap::curWorld, 1);
    // Reading with a default of -1 tells a key that was never written from one stored as 0, which
    // matters for DUNGEON.
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("WORLD", -1), 1);
    EXPECT_EQ(settings->getIntegerForKey("QUESTLASTWORLD", -1), 1);
    EXPECT_EQ(settings->getIntegerForKey("DUNGEON", -1), 0);

    // The next quest of the shown world is appended without touching the settings.
    settings->setIntegerForKey("DUNGEON", 4);
    // curWorld is still 1 from the clear above and land 2 maps to index 1, so the world does not
    // change. A switch would have put 0 over the 4.
    reply(&DefaultCallBack::questClear, "", R"({"nextQuest":{"stageId":2,"land":2}})");
    EXPECT_EQ(stageIds(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(RewardModel::inst().gainedExp, 0);  // missing members reset what the last clear earned
    EXPECT_EQ(settings->getIntegerForKey("DUNGEON", -1), 4);

    // A next quest the list already holds replaces its entry instead of doubling it.
    reply(&DefaultCallBack::questClear, "", R"({"nextQuest":{"stageId":2,"land":2,"clearCount":3}})");
    EXPECT_EQ(stageIds(1), (std::vector<int>{1, 2}));
    // The 3 shows that the newer entry wins, rather than the duplicate being dropped.
    EXPECT_EQ(world(1).stages.back().clearCount, 3);
}

// Lands 0, 3 and -1 map to indexes -1, 2 and -2, outside the two worlds. The quoted 2 has the
// wrong type and must not be taken for land 2.
TEST_F(QuestHandlersTest, ANextQuestInALandWithoutAWorldIsIgnored) {
    for (const char* land : {"0", "3", "-1", "\"2\""}) {
        reply(&DefaultCallBack::questClear, "",
              std::string(R"({"nextQuest":{"stageId":9,"land":)") + land + "}}");
        EXPECT_TRUE(world(0).stages.empty()) << land;
        EXPECT_TRUE(world(1).stages.empty()) << land;
        EXPECT_EQ(KRV::SceneWorldMap::curWorld, 0) << land;
    }
    // The default comes back, so none of the four replies wrote the key.
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("WORLD", -1), -1);
}

// The first row meets every condition; each later row changes one of them, the count, the event
// flag or the stage, and the request must then stay off.
TEST_F(QuestHandlersTest, TheFirstClearOfABossStageAsksForAReviewOnce) {
    struct Case {
        int stageId;
        int clearCount;
        bool reviewEvent;
        bool asks;
    };
    for (const Case& row : {Case{6, 1, false, true}, Case{6, 2, false, false}, Case{6, 1, true, false},
                            Case{7, 1, false, false}}) {
        // holdQuests appends, so without this the checks on stages[0] and stages[1] would read the
        // first row's entries.
        world(0).stages.clear();
        holdQuests(0, {5, row.stageId});
        // The first row leaves the flag true, and the next ones expect false.
        account().reviewRequest = false;
        account().reviewEvent = row.reviewEvent;
        reply(&DefaultCallBack::questClear, "",
              R"({"quest":{"stageId":)" + std::to_string(row.stageId) + R"(,"clearCount":)" +
                  std::to_string(row.clearCount) + "}}");
        EXPECT_EQ(account().reviewRequest, row.asks) << row.stageId << " " << row.clearCount;
        // The reply finds its entry by stage id: index 1 takes the new count while its neighbour,
        // stage 5, keeps 0.
        EXPECT_EQ(world(0).stages[1].clearCount, row.clearCount);
        EXPECT_EQ(world(0).stages[0].clearCount, 0);
    }
}

TEST_F(QuestHandlersTest, AClearTakesRewardsAccountAndTheStateAroundTheNextBattle) {
    // The leftovers planted here, gold 3, hp 999 and done, have to be gone after a reply that
    // mentions none of them.
    KRV::SceneReward::goldValues.push_back(3);
    RaidListGameModel::inst().hp = 999;
    SpinOfWheelModel::inst().done = true;
    // The handler moves the held maximum to prevMaxStamina as the reply's 42 takes its place, so
    // the 40 must turn up there.
    account().maxStamina = 40;
    account().maxBattleGauge = 12;
    reply(&DefaultCallBack::questClear, "",
          R"({"levelUp":true,"gem":5,"accountInfo":{"nick":"Di","level":9,"maxStamina":42,"cash":77},
              "stone":{"list":{"slot":[1,0,2,0]}},"allClear":true,"mission":14})");
    EXPECT_EQ(KRV::SceneReward::goldValues, Queue{});
    EXPECT_EQ(KRV::SceneReward::gemValues, Queue{5});
    EXPECT_EQ(account().nick, "Di");
    EXPECT_EQ(account().maxStamina, 42);
    EXPECT_EQ(account().prevMaxStamina, 40);
    EXPECT_EQ(StoneModel::inst().slots[2], 2);
    EXPECT_TRUE(QuestBossInfoModel::inst().allClear);
    EXPECT_EQ(RaidListGameModel::inst().hp, 0);   // no hell gate appeared
    EXPECT_FALSE(SpinOfWheelModel::inst().done);  // no roulette follows
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 14);

    // The reverse of the first reply: raidInfo and slotMachine are present and fill what was just
    // reset, while the mission count is a string and leaves the 14 in place.
    reply(&DefaultCallBack::questClear, "", R"({"raidInfo":{"id":3,"hp":700},"slotMachine":{"number":2},
                                                 "mission":"15"})");
    EXPECT_EQ(RaidListGameModel::inst().hp, 700);
    EXPECT_TRUE(SpinOfWheelModel::inst().done);
    EXPECT_TRUE(QuestBossInfoModel::inst().allClear);  // kept when the reply leaves it out
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 14);

    // Land 1 is valid, so only the error keeps this quest out of world 0.
    reply(&DefaultCallBack::questClear, "4", R"({"nextQuest":{"stageId":1,"land":1}})");
    EXPECT_TRUE(world(0).stages.empty());
    EXPECT_NE(topDialog(), nullptr);
}

// The data is an empty object, so the clearing has to come from the handlers themselves. The
// leftovers are planted anew for each handler because the first one empties them.
TEST_F(QuestHandlersTest, FailuresEmptyTheRevealAndTheRaidBoss) {
    for (DefaultCallBack::Handler fail : {&DefaultCallBack::questFail, &DefaultCallBack::devilFail}) {
        KRV::SceneReward::goldValues.push_back(3);
        RaidListGameModel::inst().hp = 999;
        KRV::SceneDevilCastle::inDevil = true;
        reply(fail, "", "{}");
        EXPECT_FALSE(KRV::SceneReward::isExist());
        EXPECT_EQ(RaidListGameModel::inst().hp, 0);
        // Only devilFail ends the devil run; after questFail the flag must still be true.
        EXPECT_EQ(KRV::SceneDevilCastle::inDevil, fail != &DefaultCallBack::devilFail);
    }
}

// The attack stores floor 1 with 300 gold. Each clear adds the gold of the floor held so far
// before the reply's devilInfo replaces it: 300 first, then 300 + 450 = 750. Experience comes
// straight from the replies, 120 + 80 = 200. Taking the new floor first would count 450 in place
// of 300.
TEST_F(QuestHandlersTest, ADevilRunSumsEachClearedFloorsGoldAndExperience) {
    KRV::SceneDevilCastle::totalExp = 50;
    KRV::SceneDevilCastle::totalGold = 60;
    KRV::SceneDevilCastle::isAllClear = 1;
    reply(&DefaultCallBack::devilAttack, "",
          R"({"devilTicket":4,"freeTicket":1,"devilInfo":{"floor":1,"seq":77,"reward":{"gold":300}}})");
    EXPECT_EQ(KRV::SceneDevilCastle::totalExp, 0);
    EXPECT_EQ(KRV::SceneDevilCastle::totalGold, 0);
    EXPECT_EQ(KRV::SceneDevilCastle::isAllClear, 0);
    EXPECT_EQ(DevilInfoModel::inst().seq, 77);
    EXPECT_EQ(account().devilTicket, 4);
    EXPECT_EQ(account().devilFreeTicket, 1);

    // Equal to the maximum in the reply, so prevMaxStamina has to be written even when the maximum
    // does not rise.
    account().maxStamina = 44;
    reply(&DefaultCallBack::devilClear, "",
          R"({"devilInfo":{"floor":2,"seq":77,"reward":{"gold":450}},"gainedExp":120,
              "gainedReward":{"gem":3},"userInfo":{"nick":"Ed","maxStamina":44}})");
    EXPECT_EQ(KRV::SceneDevilCastle::totalGold, 300);  // the floor just won, not the next one
    EXPECT_EQ(KRV::SceneDevilCastle::totalExp, 120);
    EXPECT_EQ(DevilInfoModel::inst().floor, 2);
    EXPECT_EQ(KRV::SceneReward::gemValues, Queue{3});
    EXPECT_EQ(account().nick, "Ed");
    EXPECT_EQ(account().prevMaxStamina, 44);

    // Without a gainedReward the queues are still emptied, so the 3 gems of the previous clear do
    // not show up again.
    reply(&DefaultCallBack::devilClear, "", R"({"devilInfo":{"floor":3},"gainedExp":80})");
    EXPECT_EQ(KRV::SceneDevilCastle::totalGold, 750);
    EXPECT_EQ(KRV::SceneDevilCastle::totalExp, 200);
    EXPECT_FALSE(KRV::SceneReward::isExist());

    // Had the handler gone on after the error, the floor would be 9 and the total 280.
    reply(&DefaultCallBack::devilClear, "6", R"({"devilInfo":{"floor":9},"gainedExp":80})");
    EXPECT_EQ(DevilInfoModel::inst().floor, 3);
    EXPECT_EQ(KRV::SceneDevilCastle::totalExp, 200);
}

TEST_F(QuestHandlersTest, ContinuesSetTheGemsAndAQuestContinueLeavesEveryErrorToTheBattle) {
    account().cash = 50;
    // The reply's gem is the new balance, not an amount to subtract, and it is stored in cash.
    reply(&DefaultCallBack::questContinueQuest, "", R"({"gem":45})");
    EXPECT_EQ(account().cash, 45);
    reply(&DefaultCallBack::questContinueQuest, "8", R"({"gem":1})");
    EXPECT_EQ(account().cash, 45);
    EXPECT_EQ(topDialog(), nullptr);

    reply(&DefaultCallBack::devilRevive, "", R"({"gem":40})");
    EXPECT_EQ(account().cash, 40);
    // Success without the member reads as a balance of 0; only an error keeps the old one.
    reply(&DefaultCallBack::devilRevive, "", R"({})");
    EXPECT_EQ(account().cash, 0);
    reply(&DefaultCallBack::devilRevive, "8", R"({"gem":9})");
    EXPECT_EQ(account().cash, 0);
    EXPECT_NE(topDialog(), nullptr);
}

// A pickup gives one thing per reply. Medal numbers count from 1 while entry() counts from 0, so
// medal 3 would be entry(2).
TEST_F(QuestHandlersTest, APickedUpItemRaisesGoldOrOneEmblemUpToFive) {
    holdTwelveEmblems();
    account().money = 100;
    reply(&DefaultCallBack::questGetItem, "", R"({"money":25,"medal":3})");  // the first that applies
    EXPECT_EQ(account().money, 125);
    EXPECT_EQ(MedalListModel::inst().entry(2)->count, 0);

    // Money of 0 does not count as a pickup, so the medal applies. Six replies for medal 12 stop
    // at 5.
    for (int i = 0; i < 6; ++i) reply(&DefaultCallBack::questGetItem, "", R"({"money":0,"medal":12})");
    EXPECT_EQ(MedalListModel::inst().entry(11)->count, 5);
    reply(&DefaultCallBack::questGetItem, "", R"({"medal":1})");
    EXPECT_EQ(MedalListModel::inst().entry(0)->count, 1);

    // Medals 0 and 13 lie outside 1 to 12. The last reply carries a card, which is taken ahead of
    // its money, so gold stays at 125.
    for (const char* other : {R"({"medal":0})", R"({"medal":13})", R"({"card":{"key":"c1"},"money":5})"})
        reply(&DefaultCallBack::questGetItem, "", other);
    // Summing every slot also catches an emblem counted in the wrong one: five of medal 12 and one
    // of medal 1 make 6.
    int total = 0;
    for (int slot = 0; slot < MedalListModel::kSlotCount; ++slot)
        total += MedalListModel::inst().entry(slot)->count;
    EXPECT_EQ(total, 6);
    EXPECT_EQ(account().money, 125);
}

// The same reply goes to both worlds behind what they already hold, so world 0 keeps its 9 in
// front. Elements of the wrong type are skipped, leaving no gap: the "x" among the types and the
// bare 5 among the rails.
TEST_F(QuestHandlersTest, RailListsAreAppendedToBothWorlds) {
    world(0).railTypes = {9};
    const std::string rails = R"({"railTypeList":[1,"x",2],"railList":[[3,4],5,[6]]})";
    reply(&DefaultCallBack::questGetRailList, "", rails);
    EXPECT_EQ(world(0).railTypes, (std::vector<int>{9, 1, 2}));
    EXPECT_EQ(world(1).railTypes, (std::vector<int>{1, 2}));
    EXPECT_EQ(world(1).rails, (std::vector<std::vector<int>>{{3, 4}, {6}}));
}

// Only what stands inside reward is queued. The gem beside it stays out, and the gold left from
// before is emptied.
TEST_F(QuestHandlersTest, TheDailyDungeonQueuesItsRewardAndFillsItsTables) {
    KRV::SceneReward::goldValues.push_back(1);
    reply(&DefaultCallBack::daydungeonClear, "", R"({"reward":{"wine":2},"gem":7})");
    EXPECT_EQ(KRV::SceneReward::goldValues, Queue{});
    EXPECT_EQ(KRV::SceneReward::wineValues, Queue{2});
    EXPECT_EQ(KRV::SceneReward::gemValues, Queue{});

    reply(&DefaultCallBack::daydungeonList, "", R"({"day":3,"isPlayable":true})");
    EXPECT_EQ(DayDungeonListModel::inst().day, 3);
    EXPECT_TRUE(DayDungeonListModel::inst().isPlayable);

    // A failed run acknowledged without an error shows nothing; the dialog appears only for the
    // error that follows.
    reply(&DefaultCallBack::daydungeonFail, "", "{}");
    EXPECT_EQ(topDialog(), nullptr);
    reply(&DefaultCallBack::daydungeonFail, "5", "{}");
    EXPECT_NE(topDialog(), nullptr);
}

}  // namespace
}  // namespace eventquesttest
