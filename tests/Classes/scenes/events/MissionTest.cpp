// The mission screen's daily and achievement rows, an achievement's level page and its done notice,
// the emblem screen and the stone screen, each against scripted replies.
#include <gtest/gtest.h>

#include "data/model/DailyMissionModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/StoneModel.h"
#include "frame/PopupDialog.h"
#include "platform/engine/effects/ClippingNode.h"
#include "scenes/economy/SceneStone.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/MissionRows.h"
#include "scenes/events/SceneAchievementReward.h"
#include "scenes/events/SceneMedal.h"
#include "scenes/events/SceneMission.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "tests/support/ListClip.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"

namespace missiontest {
namespace {

using KRV::SceneAchievementReward;
using KRV::SceneMedal;
using KRV::SceneMission;
using KRV::SceneStone;

// Each reward text has a word of its own, so a joined reward line shows both which kinds were
// listed and in what order. The two further wines take their texts from the HELLGATE group.
constexpr const char* kMissionTexts = R"({
  "DAILYMISSION": {"QUEST1": {"EN": "Win %d"}, "QUEST9999": {"EN": "Log in %d days"}, "REWARD": {"EN": "Reward"},
    "REWARD1": {"EN": "%d card"}, "REWARD2": {"EN": "%d gold"}, "REWARD3": {"EN": "%d item"},
    "REWARD4": {"EN": "%d emblem"}, "REWARD5": {"EN": "%d gem"}, "REWARD6": {"EN": "%d wine"},
    "REWARD7": {"EN": "%d locker"}, "REWARD8": {"EN": "%d box"}, "OPENED": {"EN": "Opened"}},
  "HELLGATE": {"HELLGATE_REWARD_BATTLEWINE": {"EN": "%d bwine"}, "HELLBOSS_REWARD_20": {"EN": "%d hwine"}},
  "BUTTON": {"MISSION_GIFT": {"EN": "Claim"}, "SET": {"EN": "Set"}, "UNSET": {"EN": "Unset"}, "OK": {"EN": "OK"}},
  "ACHIEVEMENT": {"ACHIEVEMENT_NAME7": {"EN": "Seventh"}, "ACHIEVEMENT_NAME12": {"EN": "Twelfth"},
    "ACHIEVEMENT_INFO12": {"EN": "Do %d"}, "ACHIEVEMENT_GETREWARD": {"EN": "Take"},
    "ACHIEVEMENT_DONE": {"EN": "Done"}, "ACHIEVEMENT_DOING": {"EN": "Doing"}, "ACHIEVEMENT_TODO": {"EN": "To do"},
    "ACHIEVEMENT_SHOWREWARD": {"EN": "Levels"}, "ACHIEVEMENT_DONE_POPUP": {"EN": "Completed!"}},
  "MEDAL": {"ENVELOPE_LEVEL": {"EN": "Lv %d"}}})";

// Sets only what the title needs; the rewards keep their defaults, so a test adds just the ones it
// checks.
DailyMission mission(int type, int day, int count, int run) {
    DailyMission m;
    m.missionType = type;
    m.day = day;
    m.missionCount = count;
    m.missionRunCount = run;
    return m;
}

// The reward is the same for each level, since the tests tell levels apart by their state and
// counts.
MissionNewInfoModel level(int number, int lv, bool clear, bool taken, int count, int maxCount) {
    MissionNewInfoModel m;
    m.number = number;
    m.lv = lv;
    m.clear = clear;
    m.reward_receive = taken;
    m.count = count;
    m.maxCount = maxCount;
    m.reward_type = 3;
    m.reward_num = 100;
    return m;
}

// Two levels taken, one clear and untaken, one started, one untouched.
std::vector<MissionNewInfoModel> fiveLevels(int number) {
    // The counts differ between the levels, so a text such as "6/10" or "Do 10" can only come from
    // level 4.
    return {level(number, 1, true, true, 1, 1), level(number, 2, true, true, 3, 3),
            level(number, 3, true, false, 5, 5), level(number, 4, false, false, 6, 10),
            level(number, 5, false, false, 0, 20)};
}

// Supplies the texts and pictures shared by the mission, achievement, emblem and stone screens;
// pictures needed by one test alone are added there.
class MissionTest : public hellgatetest::HellGateFixture {
  protected:
    void SetUp() override {
        HellGateFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kMissionTexts);
        for (const char* name : {"banner_box.png", "box_dungeon_clear.png", "box_common.png"})
            addFrame(name, 300, 100);
        for (const char* name :
             {"quest_trophybox.png", "quest_trophybox_bg.png", "main_gg.png", "stone_main_hole.png",
              "stone_sub_hole.png", "quest_expbar_bg.png", "quest_expbar_1.png", "quest_expbar_2.png"})
            addFrame(name, 40, 10);
        // Twelve stone pictures, each 40 points square. The touch test relies on this size when it
        // expects 20 points at half size.
        for (int k = 0; k < 12; ++k) addFrame("stone_" + std::to_string(k) + ".png", 40, 40);
    }
};

TEST_F(MissionTest, DailyTitleRewardOrderAndCountdownEdges) {
    // The text is filled with the mission's count and followed by runs over count, here 2/3. Type
    // 9999 is filled with the day instead, so day 4 with a count of 1 reads "Log in 4 days 0/1".
    EXPECT_EQ(SceneMission::dailyTitle(mission(1, 4, 3, 2)), "Win 3 2/3");
    EXPECT_EQ(SceneMission::dailyTitle(mission(9999, 4, 1, 0)), "Log in 4 days 0/1");
    DailyMission rich;
    // Each amount equals its place in the expected line, so a kind out of order shows at once. fp
    // has an amount as well but must not appear.
    rich.randomBox = 10, rich.locker = 9, rich.h_wine = 8, rich.b_wine = 7, rich.wine = 6, rich.gem = 5;
    rich.emblem = 4, rich.item = 3, rich.gold = 2, rich.card = 1, rich.fp = 99;
    EXPECT_EQ(SceneMission::dailyRewardText(rich),
              "1 card, 2 gold, 3 item, 4 emblem, 5 gem, 6 wine, 7 bwine, 8 hwine, 9 locker, 10 box");
    // Kinds without an amount are left out, along with their commas.
    DailyMission goldOnly;
    goldOnly.gold = 500;
    EXPECT_EQ(SceneMission::dailyRewardText(goldOnly), "500 gold");
    struct Case {
        std::int64_t deadline, now;
        std::string expected;
    };
    // The given text is kept once the deadline has passed and also when the time now is 0. At the
    // deadline itself the countdown reads zero. 4000 - 339 is 3661 seconds, one hour, one minute
    // and one second. 360000 seconds are 100 hours, which must neither wrap at a day nor be cut to
    // two digits.
    for (const Case& c : {Case{1000, 1001, "kept"}, Case{1000, 0, "kept"}, Case{1000, 1000, "00:00:00"},
                          Case{4000, 339, "01:01:01"}, Case{360000 + 100, 100, "100:00:00"}})
        EXPECT_EQ(SceneMission::countdownText(c.deadline, c.now, "kept"), c.expected)
            << c.deadline << " " << c.now;
}

TEST_F(MissionTest, DailyListShowsClaimOrOpenedAndTicksOnlyWithRows) {
    // The tab is static and is chosen before the scene is made, because scene() takes no argument
    // for it.
    SceneMission::indexTab = SceneMission::kTabDaily;
    auto* screen = dynamic_cast<SceneMission*>(enter(SceneMission::scene()));
    ASSERT_NE(screen, nullptr);
    frame(2);
    // The first mission has 3 of 3 runs and so offers its claim; the second has 1 of 5 and shows
    // "Opened" instead.
    answer("event_getdailymission", R"({"info":[
        {"missionId":11,"missionType":1,"missionCount":3,"missionRunCount":3,"missionCloseTime":"2030-01-01 10:00:00",
         "rewardCloseTime":"2030-01-01 09:00:00","reward":{"gold":100}},
        {"missionId":12,"missionType":1,"missionCount":5,"missionRunCount":1,"missionCloseTime":"2030-01-01 10:00:00",
         "rewardCloseTime":""}]})");
    ASSERT_EQ(screen->getList()->childrenCount(), 2);
    EXPECT_NE(buttonWith(screen->getList()->childAtIndex(0), "Claim"), nullptr);
    EXPECT_EQ(buttonWith(screen->getList()->childAtIndex(1), "Claim"), nullptr);
    EXPECT_TRUE(shows(screen->getList()->childAtIndex(1), "Opened"));
    EXPECT_EQ(screen->countdownCount(), 2u);

    // The claim carries its mission's id; a refusal keeps the screen.
    screen->cbGetDailyReward(buttonWith(screen->getList()->childAtIndex(0), "Claim"));
    frame(2);
    // The trailing separator is part of the search, so that an id such as 110 would not pass for
    // 11.
    EXPECT_NE(lastCall("event_getdailymissionreward").body.find("missionId=11&"), std::string::npos);
    answer("event_getdailymissionreward", "{}", "1");
    EXPECT_EQ(runningScreen(), screen);

    // The lit tab rebuilds and asks again; an empty list has no countdowns.
    const size_t asked = sentCount("event_getdailymission");
    // Choosing the tab replaces the screen with a new one. From here on the old pointer is only
    // compared, not used, since its screen may be gone.
    screen->cbSelectDaily(nullptr);
    frame(2);
    auto* again = dynamic_cast<SceneMission*>(runningScreen());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, screen);
    EXPECT_EQ(sentCount("event_getdailymission"), asked + 1);
    answer("event_getdailymission", R"({"info":[]})");
    EXPECT_EQ(again->getList()->childrenCount(), 0);
    EXPECT_EQ(again->countdownCount(), 0u);
}

TEST_F(MissionTest, AchievementCurrentLevelBadgeAndFill) {
    auto allClear = fiveLevels(1);
    // Turns the mixed levels into a finished achievement: each level clear, its reward taken and
    // its count full.
    for (auto& l : allClear) l.clear = true, l.reward_receive = true, l.count = l.maxCount;
    // The result is an index from 0. Levels 1 to 3 are clear, so the current one is index 3, which
    // is level 4; the untaken reward of level 3 does not hold it back. With all five clear it
    // stays on the last index, 4, rather than running past the end.
    EXPECT_EQ(SceneMission::currentLevel(fiveLevels(1)), 3);
    EXPECT_EQ(SceneMission::currentLevel(allClear), 4);
    EXPECT_TRUE(SceneMission::isComplete(allClear));
    EXPECT_FALSE(SceneMission::isComplete(fiveLevels(1)));
    EXPECT_TRUE(SceneMission::hasRewardWaiting(fiveLevels(1)));
    EXPECT_FALSE(SceneMission::hasRewardWaiting(allClear));
    // A maximum of 0 gives an empty bar instead of a division by zero, and 30 of 20 is held at a
    // full bar.
    EXPECT_FLOAT_EQ(KRV::MissionRows::barFill(5, 0), 0);
    EXPECT_FLOAT_EQ(KRV::MissionRows::barFill(30, 20), 1);
    EXPECT_FLOAT_EQ(KRV::MissionRows::barFill(5, 20), 0.25f);

    // The third group has no levels and gets no row, which is why two rows are expected from three
    // groups.
    MissionNewList::inst().groups = {fiveLevels(12), allClear, {}};
    SceneMission::indexTab = SceneMission::kTabAchievements;
    auto* screen = dynamic_cast<SceneMission*>(enter(SceneMission::scene()));
    ASSERT_NE(screen, nullptr);
    frame(2);
    answer("missionnew_getlist", "{}", "1");  // drawn from the model whatever the error
    ASSERT_EQ(screen->getList()->childrenCount(), 2);
    g2d::Node* started = screen->getList()->childAtIndex(0);
    g2d::Node* complete = screen->getList()->childAtIndex(1);
    // The started row shows the count of its current level, level 4, although the reward of level
    // 3 is still waiting. That waiting reward is what sets it apart from the finished row, which
    // lacks the main_gg.png picture.
    EXPECT_TRUE(shows(started, "6/10"));
    EXPECT_TRUE(showsFrame(started, "quest_trophybox_bg.png"));
    EXPECT_TRUE(showsFrame(started, "main_gg.png"));
    // A finished achievement shows its last level, so the count is the 20 of level 5.
    EXPECT_TRUE(shows(complete, "20/20"));
    EXPECT_TRUE(showsFrame(complete, "quest_trophybox.png"));
    EXPECT_TRUE(showsFrame(complete, "quest_expbar_2.png"));
    EXPECT_FALSE(showsFrame(complete, "main_gg.png"));

    // Achievement 12 at level 4 opens its page on id 12 and level 4, even past level 9.
    screen->cbShowReward(buttonWith(started, "Levels"));
    frame(2);
    EXPECT_EQ(SceneAchievementReward::AchivementID, 12);
    // This is the level's own number, one more than the index 3 that currentLevel gives for the
    // same levels.
    EXPECT_EQ(SceneAchievementReward::AchivementLevel, 4);
    EXPECT_EQ(runningName(), "SceneAchievementReward");
}

TEST_F(MissionTest, LevelRowsShowTheirStatesAndAClaimMarksTheLevel) {
    // Achievement 12 is put second, so the page and the claim must find it by its number and not
    // by its place in the list.
    MissionNewList::inst().groups = {fiveLevels(3), fiveLevels(12)};
    SceneAchievementReward::AchivementID = 12;
    SceneAchievementReward::AchivementLevel = 4;
    auto* page = dynamic_cast<SceneAchievementReward*>(enter(SceneAchievementReward::scene()));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows(page, "Twelfth"));
    // The goal shown is that of the chosen level, and level 4 needs 10.
    EXPECT_TRUE(shows(page, "Do 10"));
    // A level is "Done" once its reward is taken and "Take" while it is clear but untaken. An
    // unclear level is "Doing" with 6 of 10 and "To do" with 0 of 20.
    const std::vector<std::string> expected = {"Done", "Done", "Take", "Doing", "To do"};
    ASSERT_EQ(page->getLevelButtons().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(shows(page->getLevelButtons()[i], expected[i])) << i;

    // Button 2 belongs to level 3. The request must carry that level and not the page's own
    // AchivementLevel, which is 4.
    page->cbRequestReward(page->getLevelButtons()[2]);
    frame(2);
    const auto sent = lastCall("missionnew_getreward");
    EXPECT_NE(sent.body.find("goanftlfgdj_missionId=12&"), std::string::npos);
    EXPECT_NE(sent.body.find("goanftlfgdj_level=3&"), std::string::npos);
    answer("missionnew_getreward", R"({"reward":{"money":{"count":100,"total":600}}})");
    // Both groups hold a level 3 that is clear and untaken, so a mark put on the wrong achievement
    // would show in the next check.
    EXPECT_TRUE(MissionNewList::inst().groups[1][2].reward_receive);
    EXPECT_FALSE(MissionNewList::inst().groups[0][2].reward_receive);
    EXPECT_EQ(runningName(), "SceneReward");

    // A level the achievement lacks: the name only, no rows.
    SceneAchievementReward::AchivementLevel = 9;
    auto* empty = dynamic_cast<SceneAchievementReward*>(enter(SceneAchievementReward::scene()));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(shows(empty, "Twelfth"));
    EXPECT_EQ(empty->getList()->childrenCount(), 0);
}

TEST_F(MissionTest, DoneNoticeShowsOnceAndWaitsOutATutorial) {
    enterMenu();
    // Despite its name the field holds an achievement's number here, not an amount: 7 brings up
    // the name "Seventh", and 0 means that nothing is waiting.
    MissionNewList::inst().newMissionCount = 7;
    // While the tutorial index is not 0 the notice is held back. The 7 must survive the call, or
    // the notice would be lost when the tutorial ends.
    KRV::SceneTuto::saveIndexTutorial = 3;
    SceneAchievementReward::SetPopupAchievementClear();
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 7);
    EXPECT_FALSE(shows(runningScreen(), "Seventh"));

    KRV::SceneTuto::saveIndexTutorial = 0;
    SceneAchievementReward::SetPopupAchievementClear();
    frame(1);
    EXPECT_TRUE(shows(runningScreen(), "Seventh"));
    EXPECT_EQ(MissionNewList::inst().newMissionCount, 0);
    // The OK buttons on the screen are counted before and after a second call. As showing the
    // notice reset the number to 0, that call must not add another one.
    std::vector<vu::Button*> oks;
    buttonsWith(runningScreen(), "OK", oks);
    SceneAchievementReward::SetPopupAchievementClear();
    std::vector<vu::Button*> after;
    buttonsWith(runningScreen(), "OK", after);
    EXPECT_EQ(after.size(), oks.size());
}

TEST_F(MissionTest, EmblemCountsAndLineUpByEntries) {
    struct Case {
        size_t entries;
        bool firstLevels, secondLevels;
    };
    // The first entry gives the first row its levels and the second entry gives them to the second
    // row; a third entry changes neither. The second row starts at level 5, because four levels
    // come before it.
    for (const Case& c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{3, true, true}}) {
        const auto rows = SceneMedal::lineUpRows(c.entries);
        EXPECT_EQ(rows[0].levels, c.firstLevels) << c.entries;
        EXPECT_EQ(rows[1].levels, c.secondLevels) << c.entries;
        if (c.secondLevels) {
            EXPECT_EQ(rows[1].firstLevel, 5);
        }
    }
    addFrame("num_box_0.png", 8, 8);
    addFrame("num_box_3.png", 8, 8);
    addFrame("emblem_deco_0.png", 30, 30);
    addFrame("emblem_lock_1.png", 30, 30);
    addFrame("card_check.png", 30, 30);
    auto* screen = dynamic_cast<SceneMedal*>(enter(SceneMedal::scene()));
    ASSERT_NE(screen, nullptr);
    frame(2);
    // The sets have to be in the model before the reply arrives, since the list is built when it
    // does.
    MedalPletinumListModel::inst().sets = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // Position 1 in both arrays is the one that differs: its 3 calls for the number picture 3, and
    // its true for the lock picture 1. The other positions hold 0 and false.
    answer("medal_get", R"({"medalList":{"slot":[0,3,0,0,0,0,0,0,0,0,0,0],
        "box":[false,true,false,false,false,false,false,false,false,false,false,false],"pletinumCount":6}})");
    ASSERT_NE(screen->getList(), nullptr);
    g2d::Node* emblems = screen->getList()->childAtIndex(0);
    EXPECT_TRUE(showsFrame(emblems, "num_box_0.png"));
    EXPECT_TRUE(showsFrame(emblems, "num_box_3.png"));
    EXPECT_TRUE(showsFrame(emblems, "emblem_lock_1.png"));
    for (g2d::Node* child : emblems->getChildren())
        if (child->getName() == "emblem" && child->getPositionX() == 38) {
            EXPECT_EQ(child->getColor().r, 64);
        }
    // Child 2 is the second row of levels, which runs from 5 to 8.
    EXPECT_TRUE(shows(screen->getList()->childAtIndex(2), "Lv 8"));
    int checks = 0;
    // A comparison counts as 1 when true, so this adds up the ticks of both rows. A pletinumCount
    // of 6 must give six in all out of the eight places.
    for (int row : {1, 2})
        for (g2d::Node* child : screen->getList()->childAtIndex(row)->getChildren())
            checks += child->getName() == "check";
    EXPECT_EQ(checks, 6);
}

// Rows scrolled past a list's lower edge went on being drawn under the tab bar and off the screen;
// the emblem list is built again on every reply, and its old cut must go with the old list.
TEST_F(MissionTest, TheMissionAndEmblemListsAreCutToTheirOwnRectangles) {
    SceneMission::indexTab = SceneMission::kTabDaily;
    auto* missions = dynamic_cast<SceneMission*>(enter(SceneMission::scene()));
    ASSERT_NE(missions, nullptr);
    frame(2);
    // An empty reply is enough, because the cut belongs to the list's own rectangle and not to its
    // rows.
    answer("event_getdailymission", R"({"info":[]})");
    // Both cuts end at the top of the tab bar.
    krvtest::expectCutToItsOwnRectangle(missions->getList(), 56);

    auto* emblems = dynamic_cast<SceneMedal*>(enter(SceneMedal::scene()));
    ASSERT_NE(emblems, nullptr);
    frame(2);
    const std::string reply = R"({"medalList":{"slot":[0,0,0,0,0,0,0,0,0,0,0,0],
        "box":[false,false,false,false,false,false,false,false,false,false,false,false],"pletinumCount":0}})";
    answer("medal_get", reply);
    // Builds the list a second time with nothing new from the server. If the old ClippingNode were
    // left behind, the count at the end would be 2 instead of 1.
    emblems->showList();
    krvtest::expectCutToItsOwnRectangle(emblems->getList(), 56);
    int cuts = 0;
    for (g2d::Node* child : emblems->getChildren()) cuts += dynamic_cast<g2d::ClippingNode*>(child) != nullptr;
    EXPECT_EQ(cuts, 1);
}

TEST_F(MissionTest, StoneSetEnablingTable) {
    struct Case {
        SceneStone::Slots slots;
        int kind;
        bool on;
    };
    // A stone can be set while a hole is free and its kind is not in one already. With {2, 0, 0,
    // 0} kind 1 passes and kind 2 does not. With {1, 2, 3, 4} kind 5 fails for want of a hole, and
    // kind 1 would fail on either ground.
    for (const Case& c :
         {Case{{0, 0, 0, 0}, 1, true}, Case{{2, 0, 0, 0}, 1, true}, Case{{2, 0, 0, 0}, 2, false},
          Case{{1, 2, 3, 0}, 4, true}, Case{{1, 2, 3, 4}, 5, false}, Case{{1, 2, 3, 4}, 1, false}})
        EXPECT_EQ(SceneStone::canSet(c.slots, c.kind), c.on) << c.kind;
}

TEST_F(MissionTest, StoneKindsShownSetIntoLowestSlotAndRevertedWhenRefused) {
    // No stones, a few, and one more than the twelve kinds that have a button; the last must show
    // twelve buttons and not reach for a thirteenth.
    for (int n : {0, 3, 13}) {
        StoneModel::inst().stones.assign(static_cast<size_t>(n), 1);
        // Filled again in each round, as the round before sets and unsets stones. The 99 stands
        // for no kind the screen knows.
        StoneModel::inst().slots = {0, 2, 0, 99};
        auto* screen = dynamic_cast<SceneStone*>(enter(SceneStone::scene()));
        ASSERT_NE(screen, nullptr);
        int visible = 0;
        for (int kind = 1; kind <= 12; ++kind) visible += screen->getKindButton(kind)->isVisible();
        EXPECT_EQ(visible, std::min(n, 12)) << n;
        // Without stones there is no set button at all, so the steps below would work on a null
        // pointer.
        if (n == 0) {
            EXPECT_EQ(screen->getSetButton(), nullptr);
            continue;
        }
        // An unknown kind leaves its hole empty.
        EXPECT_EQ(screen->getSlotKinds(), (SceneStone::Slots{0, 2, 0, 0}));
        // Kind 2 already lies in the second hole, so it cannot be set again; kind 3 is in none and
        // can.
        screen->cbSelectStone(screen->getKindButton(2));
        EXPECT_FALSE(screen->getSetButton()->getOnOff());
        screen->cbSelectStone(screen->getKindButton(3));
        EXPECT_TRUE(screen->getSetButton()->getOnOff());
        screen->cbSetStone(nullptr);
        frame(2);
        // The stone is shown in its hole before the server has answered. Holes 0, 2 and 3 are free
        // and the lowest is taken, which goes out as position 1 because the server counts from 1.
        EXPECT_EQ(screen->getSlotKinds(), (SceneStone::Slots{3, 2, 0, 0}));
        const auto sent = lastCall("stone_set");
        EXPECT_NE(sent.body.find("goanftlfgdj_pos=1&"), std::string::npos);
        EXPECT_NE(sent.body.find("goanftlfgdj_stoneId=3&"), std::string::npos);
        // The refusal must empty that hole again and leave the stone in the second one alone.
        answer("stone_set", "{}", "1");
        EXPECT_EQ(screen->getSlotKinds(), (SceneStone::Slots{0, 2, 0, 0}));
        // Unset of slot 2 goes out as position 2; refused, the stone comes back.
        screen->cbSlot(screen->getSlotButton(1));
        EXPECT_TRUE(screen->getUnsetButton()->isVisible());
        screen->cbUnsetStone(nullptr);
        frame(2);
        EXPECT_EQ(screen->getSlotKinds()[1], 0);
        EXPECT_NE(lastCall("stone_unset").body.find("goanftlfgdj_pos=2&"), std::string::npos);
        answer("stone_unset", "{}", "1");
        EXPECT_EQ(screen->getSlotKinds()[1], 2);
    }
}

// A node's box on the screen, in design points.
g2d::Rect worldBox(const g2d::Node* node) {
    const g2d::Vec2 low = node->convertToWorldSpace(g2d::Vec2(0, 0));
    const g2d::Size size = node->getContentSize();
    const g2d::Vec2 high = node->convertToWorldSpace(g2d::Vec2(size.width, size.height));
    return g2d::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

TEST_F(MissionTest, AStoneTakesTouchesOnlyWhereItIsDrawn) {
    // Four stones are enough for the buttons of kinds 1 and 2 to be shown.
    StoneModel::inst().stones.assign(4, 1);
    StoneModel::inst().slots = {2, 0, 0, 0};
    auto* screen = dynamic_cast<SceneStone*>(enter(SceneStone::scene()));
    ASSERT_NE(screen, nullptr);
    // Kinds 1 and 2 side by side in the grid (50 points apart), and kind 2 in the first hole.
    for (vu::Button* button : {screen->getKindButton(1), screen->getKindButton(2), screen->getSlotButton(0)}) {
        ASSERT_NE(button, nullptr);
        // A button takes touches in its rectangle about its anchor, in its parent's space.
        const g2d::Rect inParent = vu::getRect(button);
        // Only the corner is converted and the size is carried over as it is, so the result is
        // right for parents drawn at their natural scale.
        const g2d::Vec2 corner = button->getParent()->convertToWorldSpace(inParent.origin);
        const g2d::Rect touch(corner.x, corner.y, inParent.size.width, inParent.size.height);
        // The stone drawn is the one picture in the button's face.
        const g2d::Node* face = button->getNormalImage();
        // Asserted, not just expected, because the next line reads the first child.
        ASSERT_EQ(face->getChildrenCount(), 1u);
        const g2d::Rect drawn = worldBox(face->getChildren().front());
        EXPECT_FLOAT_EQ(touch.size.width, 20);  // the 40-point picture at half size
        EXPECT_FLOAT_EQ(touch.origin.x, drawn.origin.x);
        EXPECT_FLOAT_EQ(touch.origin.y, drawn.origin.y);
        EXPECT_FLOAT_EQ(touch.size.width, drawn.size.width);
        EXPECT_FLOAT_EQ(touch.size.height, drawn.size.height);
        // Centred on its hole.
        const g2d::Rect hole = worldBox(button->getParent());
        // Compares middles and not corners, since the hole and the stone may differ in size.
        EXPECT_FLOAT_EQ(touch.getMidX(), hole.getMidX());
        EXPECT_FLOAT_EQ(touch.getMidY(), hole.getMidY());
    }
    const g2d::Rect first = vu::getRect(screen->getKindButton(1));
    const g2d::Rect second = vu::getRect(screen->getKindButton(2));
    const g2d::Vec2 a = screen->getKindButton(1)->getParent()->convertToWorldSpace(first.origin);
    const g2d::Vec2 b = screen->getKindButton(2)->getParent()->convertToWorldSpace(second.origin);
    // The first area may at most touch the second. With 20 points of width and a step of 50, a gap
    // of 30 remains between them; areas of the full 40 points about a shifted anchor could take
    // touches meant for the neighbour.
    EXPECT_LE(a.x + first.size.width, b.x) << "the first stone's touch area reaches into the second's";
}

}  // namespace
}  // namespace missiontest
