/*
 * Drives the hell gate hub with a fixed clock and prepared server replies, then reads back its
 * rows, buttons, dialogs, statics and sent requests. The usual path marks today's redirect as
 * shown, enters the screen and answers raid_getlist and then worldboss_getlist, because the hub
 * asks for the bosses after the raid reply succeeds. The list is built from both replies, and
 * raid_getrewardlist follows. Models, UserDefault and the scenes' statics are shared state, so
 * tests set them before entering and check them afterwards. Request counts add up over several
 * visits within one test.
 */
#include <gtest/gtest.h>

#include "battle/ScenePuzzle.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/MedalListModel.h"
#include "frame/PopupDialog.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/SceneHellGateReward.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLoadingBar.h"

namespace hellgatetest {
namespace {

using KRV::SceneHellGate;

// Helpers that bring the hub to a known state: enterHub for a finished list, seenToday with
// openHub when a test has to answer the requests itself.
class HellGateHubTest : public HellGateFixture {
  protected:
    // Local time texts around the fixture's fixed clock.
    static std::string ago(std::int64_t seconds) {
        // A negative argument gives a time still to come: ago(-3725) lies 1 h 2 min 5 s ahead of
        // the clock.
        return localTime(static_cast<std::int64_t>(kNow) - seconds);
    }
    // Today's redirect already shown, so the hub itself opens.
    void seenToday() { g2d::UserDefault::getInstance()->setDoubleForKey(SceneHellGate::kDailyKey, kNow); }

    // The cast gives null when the entered screen is not the hub. After the two frames the hub has
    // sent its first raid_getlist, so the caller can answer it.
    SceneHellGate* openHub() {
        auto* hub = dynamic_cast<SceneHellGate*>(enter(SceneHellGate::scene()));
        frame(2);
        return hub;
    }
    // The replies must come in this order, since worldboss_getlist is not sent until the raid list
    // has arrived. Calling this again within a test opens a new hub, so pointers from the earlier
    // one must be fetched anew.
    SceneHellGate* enterHub(const std::string& raids, const std::string& bosses) {
        seenToday();
        SceneHellGate* hub = openHub();
        answer("raid_getlist", raids);
        answer("worldboss_getlist", bosses);
        return hub;
    }
    // The index counts the banner (0) and the tabs (1) too. On the open tab the world boss is row
    // 2 and the gates start at row 3; on the closed tab without a previous boss the gates start at
    // row 2.
    static g2d::Node* rowAt(SceneHellGate* hub, int index) { return hub->getList()->childAtIndex(index); }
};

// Needs no fixture, as isNewDay works on its two arguments. Both times are compared as local
// calendar days, not by the seconds between them.
TEST(HellGateDailyRedirect, FirstVisitOfEachLocalDay) {
    const std::int64_t now = 1400000000;
    const auto local = *g2d::Clock::toLocal(now);
    g2d::CalendarTime otherYear = local;
    otherYear.year -= 1;
    const std::int64_t sameDayLastYear = *g2d::Clock::fromLocal(otherYear);
    // A stored 0 means the table was not shown yet, one minute earlier is still the same day, and
    // 86400 s earlier is the day before. The last case has the same month and day a year back, so
    // it fails if the year is left out of the comparison.
    struct Case {
        double stored;
        bool redirects;
    } cases[] = {{0, true},
                 {static_cast<double>(now - 60), false},
                 {static_cast<double>(now - 86400), true},
                 {static_cast<double>(sameDayLastYear), true}};
    for (const Case& c : cases) EXPECT_EQ(SceneHellGate::isNewDay(c.stored, now), c.redirects) << c.stored;
}

// With no day stored, entering the hub ends on the reward table. The index -1 tells that screen to
// show the table without a raid result, and no raid list is requested on the way.
TEST_F(HellGateHubTest, TheDaysFirstEntryOpensTheRewardTableAndStoresTheDay) {
    enter(SceneHellGate::scene());
    frame();
    EXPECT_EQ(runningName(), "SceneHellGateReward");
    EXPECT_EQ(KRV::SceneHellGateReward::indexHellGate, -1);
    EXPECT_EQ(g2d::UserDefault::getInstance()->getDoubleForKey(SceneHellGate::kDailyKey), kNow);
    EXPECT_EQ(sentCount("raid_getlist"), 0u);

    // The first entry stored the day, so this one needs no seenToday call to stay on the hub.
    openHub();
    EXPECT_EQ(runningName(), "SceneHellGate");
    EXPECT_EQ(sentCount("raid_getlist"), 1u);
}

// A boss whose health reads "0" makes the hub ask again, up to kBossListResends times, so a server
// that keeps sending zero cannot hold the screen back for good.
TEST_F(HellGateHubTest, ChainResendsTheBossListWhileItsHealthReadsZeroThenBuildsOnce) {
    seenToday();
    SceneHellGate* hub = openHub();
    answer("raid_getlist", raidList({gate(1, 3, 0, "Hero", ago(600), "K1")}, 1));
    // The loop runs one time more than the bound: one reply for the first request and one for each
    // resend.
    for (int i = 0; i <= SceneHellGate::kBossListResends; ++i) answer("worldboss_getlist", bossList("0"));
    EXPECT_EQ(sentCount("worldboss_getlist"), 1u + SceneHellGate::kBossListResends);
    // After the bound the list is built from the last reply, then the reward lists are asked once.
    EXPECT_EQ(sentCount("raid_getrewardlist"), 1u);
    EXPECT_TRUE(shows(hub, "LV.3 Week 1"));
}

// Covers a failure at both links of the chain: first the raid list, then the boss list.
TEST_F(HellGateHubTest, ErrorsStopTheChain) {
    seenToday();
    SceneHellGate* hub = openHub();
    answer("raid_getlist", "{}", "7");
    EXPECT_EQ(sentCount("worldboss_getlist"), 0u);
    EXPECT_EQ(hub->getList()->childrenCount(), 0);

    // The first hub sent no boss request, so the count of 1 below belongs to this second hub
    // alone. Health "0" would normally cause a resend; the error takes precedence.
    openHub();
    answer("raid_getlist", raidList({}));
    answer("worldboss_getlist", bossList("0"), "7");
    // An error is never re-sent and builds nothing.
    EXPECT_EQ(sentCount("worldboss_getlist"), 1u);
    EXPECT_EQ(sentCount("raid_getrewardlist"), 0u);
}

// The list holds one open gate, then two closed ones. The third argument of gate is the state that
// sorts them onto the two tabs.
TEST_F(HellGateHubTest, OwnOpenGateCountsDownWithTheClockAndTheClosedTabShowsTheClosedGate) {
    SceneHellGate* hub = enterHub(
        raidList({gate(1, 3, 0, "Hero", ago(600), "K1"), gate(2, 8, 1, "Friend", ago(30 * 3600), "K2"),
                  gate(3, 4, 1, "Friend", ago(23 * 3600), "K3")}),
        bossList("500"));
    // Banner, tabs, world boss, then the one open gate.
    ASSERT_EQ(hub->getList()->childrenCount(), 4);
    g2d::Node* own = rowAt(hub, 3);
    EXPECT_TRUE(showsFrame(own, "hellgatebox_5.png"));
    ASSERT_NE(hub->getRaidSeconds(0), nullptr);
    // The countdown runs two hours from the find: 7200 - 600 = 6600 s, which reads 1 h 50 min 0 s.
    EXPECT_EQ(hub->getRaidHours(0)->getNumber(), 1);
    EXPECT_EQ(hub->getRaidMinutes(0)->getNumber(), 50);
    EXPECT_EQ(hub->getRaidSeconds(0)->getNumber(), 0);
    // These ticks carry the clock over one full second, so the seconds wrap from 0 to 59 and a
    // minute is borrowed from 50.
    tick(31);
    EXPECT_EQ(hub->getRaidMinutes(0)->getNumber(), 49);
    EXPECT_EQ(hub->getRaidSeconds(0)->getNumber(), 59);
    EXPECT_EQ(buttonWith(own, "Attack")->getTag(), 1);

    // Switching tabs rebuilds the rows from the loaded model; the request count at the end of the
    // test proves nothing is fetched again.
    hub->cbTabClosedGate(nullptr);
    frame(2);
    EXPECT_EQ(SceneHellGate::curViewTab, 1);
    ASSERT_EQ(hub->getList()->childrenCount(), 4);  // no previous boss: banner, tabs, two gates
    EXPECT_TRUE(showsFrame(rowAt(hub, 2), "hellgatebox_3.png"));
    // Ages are cut down to one whole unit: 30 hours become 1 day, while 23 hours stay in hours.
    EXPECT_TRUE(shows(rowAt(hub, 2), "1 d ago"));
    EXPECT_TRUE(shows(rowAt(hub, 3), "23 h ago"));
    EXPECT_TRUE(shows(rowAt(hub, 2), "Clear"));
    // Tags follow the whole list, skipping the open gate.
    EXPECT_EQ(buttonWith(rowAt(hub, 2), "Result")->getTag(), 2);
    EXPECT_EQ(buttonWith(rowAt(hub, 3), "Result")->getTag(), 3);
    EXPECT_EQ(sentCount("raid_getlist"), 1u);
}

// One row, three phases: a boss with health left, a boss resting until a restart time, and neither
// of the two.
TEST_F(HellGateHubTest, WorldBossRowPerPhase) {
    SceneHellGate* hub = enterHub(raidList({}), bossList("250"));
    g2d::Node* boss = rowAt(hub, 2);
    EXPECT_TRUE(showsFrame(boss, "hellbossbox_2.png"));
    EXPECT_TRUE(shows(boss, "Tyrant"));
    EXPECT_NE(buttonWith(boss, "Attack"), nullptr);

    // The restart lies 3725 s ahead, that is 1 h 2 min 5 s, so the seconds label has to read 5.
    // Number 12 is shown as a special boss.
    hub = enterHub(raidList({}), restingBossList(12, ago(-3725)));
    boss = rowAt(hub, 2);
    EXPECT_TRUE(shows(boss, "Special up"));
    ASSERT_NE(hub->getRestSeconds(), nullptr);
    tick(2);
    EXPECT_EQ(hub->getRestSeconds()->getNumber(), 5);

    // Without health and without a rest time there is nothing to count down, so the seconds label
    // must be null and not left over.
    hub = enterHub(raidList({}), bossList("0", false));
    EXPECT_TRUE(shows(rowAt(hub, 2), "Ready"));
    EXPECT_EQ(hub->getRestSeconds(), nullptr);
}

// The restart is one second ahead, so the countdown runs out during the ticks. The hub then
// fetches its lists again without changing screens.
TEST_F(HellGateHubTest, RestEndingReloadsTheListsOnTheSameScreen) {
    SceneHellGate* hub = enterHub(raidList({}), restingBossList(3, ago(-1)));
    const size_t lists = sentCount("raid_getlist");
    tick(75);
    EXPECT_EQ(sentCount("raid_getlist"), lists + 1);
    EXPECT_EQ(runningScreen(), hub);
}

// Guards against an endless reload: a restart time already past triggers one reload, and the same
// answer afterwards must not trigger another.
TEST_F(HellGateHubTest, ARestartAlreadyPastReloadsOnceThenRestsAtZero) {
    SceneHellGate* hub = enterHub(raidList({}), restingBossList(3, ago(10)));
    const size_t lists = sentCount("raid_getlist");
    tick(5);
    ASSERT_EQ(sentCount("raid_getlist"), lists + 1);
    // The server still says the boss rests until a time already past.
    answer("raid_getlist", raidList({}));
    answer("worldboss_getlist", restingBossList(3, ago(10)));
    answer("raid_getrewardlist", "{}");
    // Long enough for a second reload to show if the hub still reacted to the expired time. The
    // label stays at 0 instead of going negative, and the loading bar has to be gone.
    tick(75);
    EXPECT_EQ(sentCount("raid_getlist"), lists + 1);
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    ASSERT_NE(hub->getRestSeconds(), nullptr);
    EXPECT_EQ(hub->getRestSeconds()->getNumber(), 0);
    EXPECT_EQ(runningScreen(), hub);
}

TEST_F(HellGateHubTest, TheTitleStripIsTheHubsOwnPicture) {
    SceneHellGate* hub = enterHub(raidList({}), bossList("250"));
    EXPECT_TRUE(showsFrame(hub, "topic_with_back.png"));
    EXPECT_FALSE(showsFrame(hub, "topic.png"));
}

// The loaded flag spares the reward table a request, but the hub ignores it: two visits send two
// requests.
TEST_F(HellGateHubTest, TheRewardListsAreAskedOnEveryVisit) {
    RaidListModel::inst().rewardListLoaded = true;  // the reward table has loaded them before
    enterHub(raidList({}), bossList("250"));
    enterHub(raidList({}), bossList("250"));
    EXPECT_EQ(sentCount("raid_getrewardlist"), 2u);
}

// The pictures are registered first so that the banner's choice can be told by frame name.
TEST_F(HellGateHubTest, BannerCyclesTheWorldBossThenTheWeeksBosses) {
    for (const char* name : {"hell_boss_ill_003.png", "boss_ill_001.png", "boss_ill_002.png",
                             "boss_ill_003.png", "hell_boss_ill_012.png"})
        addFrame(name, 120, 96);
    // Three weekly bosses and a living world boss give a cycle of four pages, with the world boss
    // as the first.
    SceneHellGate* hub = enterHub(raidList({}, 3), bossList("500"));
    g2d::Sprite* panel = hub->getBossPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(hub->bannerShowsWorldBoss());
    EXPECT_TRUE(showsFrame(panel, "hell_boss_ill_003.png"));
    EXPECT_TRUE(shows(panel, "Boss up"));
    EXPECT_TRUE(shows(panel, " : Thief"));
    // One page change per 301 ticks; after the third weekly boss the next change wraps round to
    // the world boss.
    for (int page = 1; page <= 3; ++page) {
        tick(301);
        EXPECT_TRUE(showsFrame(panel, "boss_ill_00" + std::to_string(page) + ".png")) << page;
        EXPECT_TRUE(shows(panel, "Week " + std::to_string(page)));
        EXPECT_FALSE(hub->bannerShowsWorldBoss());
    }
    tick(301);
    EXPECT_TRUE(hub->bannerShowsWorldBoss());

    // A resting boss is announced by its own number: 12 gives picture 012 and the special text, 4
    // the ordinary one.
    hub = enterHub(raidList({}), restingBossList(12, ago(-600)));
    EXPECT_TRUE(showsFrame(hub->getBossPanel(), "hell_boss_ill_012.png"));
    EXPECT_TRUE(shows(hub->getBossPanel(), "Special next"));
    hub = enterHub(raidList({}), restingBossList(4, ago(-600)));
    EXPECT_TRUE(shows(hub->getBossPanel(), "Next boss"));

    // Nothing to show: the banner stays empty and is not rescheduled.
    hub = enterHub(raidList({}), bossList("0", false));
    EXPECT_TRUE(hub->getBossPanel()->getChildren().empty());
    tick(301);
    EXPECT_TRUE(hub->getBossPanel()->getChildren().empty());
}

// The tag on an attack button is the gate's position counted from 1, while selectedStage counts
// from 0.
TEST_F(HellGateHubTest, GateAttackNeedsLevelFiveAndSetsTheGateScreensStatics) {
    SceneHellGate* hub =
        enterHub(raidList({gate(2, 3, 0, "Friend", ago(60), "K1"), gate(4, 3, 0, "Hero", ago(60), "K2")}),
                 bossList("1"));
    std::vector<vu::Button*> attacks;
    buttonsWith(hub->getList(), "Attack", attacks);
    ASSERT_EQ(attacks.size(), 3u);  // the world boss and both gates
    AccountModel::inst().level = 4;
    // The 7 is a marker: if the refused attack wrote the stage before checking the level, it would
    // be lost.
    SceneHellGate::selectedStage = 7;
    hub->cbGoQuest(attacks[2]);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "From level 5"));
    EXPECT_EQ(SceneHellGate::selectedStage, 7);
    EXPECT_EQ(KRV::SceneHellGateOpen::stateHellGate, 0);

    AccountModel::inst().level = 5;
    AccountModel::inst().hellGauge = 4;
    // attacks[2] is the second gate, with tag 2, so the stage becomes 1. The gauge of 4 is handed
    // to both the gate screen and the puzzle.
    hub->cbGoQuest(attacks[2]);
    EXPECT_EQ(SceneHellGate::selectedStage, 1);
    EXPECT_EQ(KRV::SceneHellGateOpen::stateHellGate, 4);
    EXPECT_EQ(KRV::ScenePuzzle::hellStamina, 4);
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false).name, "SceneHellGate");
}

// Entry 0 of newlyCleared is difficulty 1 and entry 2 is difficulty 3, so two dialogs open. The
// flags are cleared when the notices are put up, not when they are answered, so a notice does not
// come twice.
TEST_F(HellGateHubTest, EachClearNoticeDistributesItsOwnDifficulty) {
    HellgateTimeModel::inst().newlyCleared = {true, false, true};
    enterHub(raidList({}), bossList("1"));
    EXPECT_EQ(HellgateTimeModel::inst().newlyCleared, (std::array<bool, 3>{false, false, false}));
    ASSERT_EQ(openDialogs(), 2u);
    // A copy, because confirming a dialog may change the list of open ones during the loop.
    const auto dialogs = KRV::GameData::getInstance()->getOpenDialogs();
    for (KRV::PopupDialog* dialog : dialogs) dialog->cbHander1(nullptr);
    frame();
    std::vector<std::string> bodies;
    for (const auto& sent : host_.sent())
        if (sent.path == "/hellgate_distribute") bodies.push_back(sent.body);
    ASSERT_EQ(bodies.size(), 2u);
    // The order of the two requests is left open; what counts is that both difficulties are sent
    // once.
    const bool oneThenThree = bodies[0].find("difficulty=1") != std::string::npos &&
                              bodies[1].find("difficulty=3") != std::string::npos;
    const bool threeThenOne = bodies[0].find("difficulty=3") != std::string::npos &&
                              bodies[1].find("difficulty=1") != std::string::npos;
    EXPECT_TRUE(oneThenThree || threeThenOne) << bodies[0] << " / " << bodies[1];
}

// Two platinum cards and one normal card make the three cards of the reveal, and the two pending
// boxes go along.
TEST_F(HellGateHubTest, EmblemNoticeHandsEveryPendingCardAndBoxToTheReveal) {
    MedalListModel& medals = MedalListModel::inst();
    medals.pletinumCompleteCards.resize(2);
    medals.normalCompleteCards.resize(1);
    medals.pendingRandomBoxes = {3, 4};
    // A leftover from an earlier reveal, which must be cleared so that it is not shown with these
    // rewards.
    KRV::SceneReward::goldValues.push_back(99);
    SceneHellGate* hub = enterHub(raidList({}), bossList("1"));
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Platinum done"));
    hub->cbShowEmblemReward(nullptr);
    EXPECT_EQ(KRV::SceneReward::cardModels.size(), 3u);
    EXPECT_EQ(KRV::SceneReward::randomBox.size(), 2u);
    EXPECT_TRUE(KRV::SceneReward::goldValues.empty());
    EXPECT_TRUE(medals.pletinumCompleteCards.empty());
    EXPECT_TRUE(medals.pendingRandomBoxes.empty());
}

// The chest event returns 0 for a gate not seen before and 1 once its key is stored. The keys live
// in ten UserDefault slots, HellGateKey_0 to HellGateKey_9.
TEST_F(HellGateHubTest, ChestKeysAreRememberedOncePerGateAndForgottenWhenTheGateGoes) {
    auto& store = *g2d::UserDefault::getInstance();
    RaidListModel::inst().parse(Json::Value());
    Json::Value reply;
    Json::Reader().parse(raidList({gate(1, 1, 1, "Hero", ago(60), "A"), gate(1, 1, 1, "Hero", ago(60), "B")}),
                         reply);
    RaidListModel::inst().parse(reply);
    // Slot 0 is taken, so key "A" goes to the first free slot, 1.
    store.setStringForKey("HellGateKey_0", "OLD");
    EXPECT_EQ(SceneHellGate::ChestEven_CheckShowChestEvent(0), 0);
    EXPECT_EQ(store.getStringForKey("HellGateKey_1"), "A");
    EXPECT_EQ(SceneHellGate::ChestEven_CheckShowChestEvent(0), 1);
    // Empties slots whose key belongs to no gate in the current list: "OLD" goes, "A" stays.
    SceneHellGate::ChestEven_CompareAllSaveKeyAndCurKey();
    EXPECT_EQ(store.getStringForKey("HellGateKey_0"), "");
    EXPECT_EQ(store.getStringForKey("HellGateKey_1"), "A");
    // All ten slots taken: nothing is stored and the event counts as new.
    for (int slot = 0; slot < 10; ++slot)
        store.setStringForKey("HellGateKey_" + std::to_string(slot), "X" + std::to_string(slot));
    EXPECT_EQ(SceneHellGate::ChestEven_CheckShowChestEvent(1), 0);
    EXPECT_EQ(SceneHellGate::ChestEven_CheckShowChestEvent(1), 0);
    // The list has two gates, so index 5 has no key to look up and also returns 0.
    EXPECT_EQ(SceneHellGate::ChestEven_CheckShowChestEvent(5), 0);
}

}  // namespace
}  // namespace hellgatetest
