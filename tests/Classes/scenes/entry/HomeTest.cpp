/*
 * Drives the home screen through frames, taps and callbacks, and checks what it shows, what it
 * asks of the host and which scene runs afterwards. The usual path is to set the model singletons,
 * the saved settings and the static tutorial index, call enterHome, and then read the screen's
 * nodes. That order matters, because the screen takes much of this state while it is entered; a
 * test that changes it later enters again or calls the matching show method. Time moves just as
 * far as frame and tick push it, so the clock and the guide ticker can be checked at chosen
 * moments.
 */
#include "scenes/entry/SceneMyPage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "data/model/AccountModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/RaidListModel.h"
#include "frame/PopupManager.h"
#include "net/JNIController.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/Classes/scenes/entry/EntryScreenFixture.h"
#include "ui/GxLabelNumber.h"
#include "ui/StrokeLabel.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"

namespace {

using KRV::SceneMyPage;
using KRV::SceneTuto;

// Has to equal the path of the request the game service button sends, since answer compares whole
// paths.
const std::string kAchievements = "/vobrkdnn11/vobrkevent/event_getAchievementList";

class HomeTest : public entrytest::EntryScreenFixture {
  protected:
    // Each tutorial text gets its own short value, T2 to T7, so a test can tell from the label
    // which step is showing.
    void SetUp() override {
        EntryScreenFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(R"({
            "TUTO": {"TUTO_MYPAGE_2": {"EN": "T2"}, "TUTO_MYPAGE_3": {"EN": "T3"}, "TUTO_MYPAGE_4": {"EN": "T4"},
                     "TUTO_MYPAGE_5": {"EN": "T5"}, "TUTO_MYPAGE_6": {"EN": "T6"}, "TUTO_MYPAGE_7": {"EN": "T7"},
                     "TUTO_GO_QUEST_2": {"EN": "Go"}, "TUTO_POPUP_EVENT_1": {"EN": "Events"}},
            "COMMON": {"NOTICE": {"EN": "Notice"}},
            "GUIDE": {"MAIN_GUIDE_1": {"EN": "Guide one"}}})");
        // Past the device's first event notice unless a test asks for it.
        g2d::UserDefault::getInstance()->setBoolForKey("isEventKeyAlert", true);
        // Starts the game clock that beganSecondsAgo counts back from, so it has to run before a
        // test sets a gate's start.
        GameData().initGlovalTime();
    }
    static KRV::GameData& GameData() { return *KRV::GameData::getInstance(); }
    // Null when the scene entered is not the home screen.
    SceneMyPage* enterHome() { return dynamic_cast<SceneMyPage*>(enter(SceneMyPage::scene())); }
    // Gives a start time as local time text, measured on the game's clock. With a gate of 7200
    // seconds, a start 7199 seconds ago leaves one second.
    static std::string beganSecondsAgo(int seconds) {
        return localTime(GameData().getGlovalTime() - seconds);
    }
    // Part 0 is hours, 1 minutes and 2 seconds. A missing number gives -1, so a clock that is gone
    // cannot pass for one standing at zero.
    static int clockValue(const SceneMyPage* home, int part) {
        const KRV::GxLabelNumber* number = home->getClockNumbers()[static_cast<std::size_t>(part)];
        return number ? static_cast<int>(number->getNumber()) : -1;
    }
    // Looks at direct children only and counts those with the badge tag, so a button's other
    // children do not matter.
    static int badgesOn(const g2d::Node* button) {
        int count = 0;
        for (const g2d::Node* child : button->getChildren())
            count += child->getTag() == SceneMyPage::kBadgeTag;
        return count;
    }
};

TEST_F(HomeTest, EntryStartsTheHistoryAfreshAndAsksForTheFreeGemCheckOncePerProcess) {
    // Another page is put in the history first, so the count of one below proves that entry
    // cleared it and did not just add to an empty list.
    GameData().setPrevPage("SceneShop", 0);
    SceneMyPage* home = enterHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(SceneMyPage::staticSceneMyPage, home);
    // The count is still one after this read, so passing false leaves the entry in the history.
    EXPECT_EQ(GameData().getPrevPage(false).name, "SceneMyPage");
    EXPECT_EQ(GameData().getPrevPageCount(), 1);
    EXPECT_EQ(KRV::PopupManager::instance()->size(), 1u);
    ASSERT_EQ(hostCallsNamed("startCheckFreeGem").size(), 1u);
    EXPECT_EQ(hostCallsNamed("startCheckFreeGem")[0].text, "LK");
    EXPECT_TRUE(host_.sent().empty());  // no request of its own
    // The recorded calls carry over from the first entry, so a count still at one means the second
    // entry made no check.
    home = enterHome();
    EXPECT_EQ(hostCallsNamed("startCheckFreeGem").size(), 1u);
    // The panel: five side buttons sliding in to x 320, four mode buttons at y 80.
    frame(40);
    // The pointers are checked in a pass of their own, before the next loop measures the buttons.
    for (vu::Button* side : home->getSideButtons()) ASSERT_NE(side, nullptr);
    for (vu::Button* side : home->getSideButtons()) EXPECT_FLOAT_EQ(vu::getRect(side).getMaxX(), 320);
    // Centres stand 76 apart, 46 + 76 * i, which leaves 46 on either side of a width of 320.
    const float modeX[] = {46, 122, 198, 274};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(vu::getPos(home->getModeButtons()[i], vu::kPosCenter).x, modeX[i]);
    // The back key asks before the game is closed.
    home->keyBackClicked();
    frame();
    EXPECT_EQ(host_.callCount("ndkFinish"), 0u);
    ASSERT_EQ(openDialogs(), 1u);
    // Calls the exit callback directly in place of a tap on the dialog's button. The back key
    // alone must not have reached ndkFinish.
    home->cbGameExit(nullptr);
    frame();
    EXPECT_EQ(host_.callCount("ndkFinish"), 1u);
}

TEST_F(HomeTest, CloseClockShowsTheTimeLeftAndGoesWhenTheGateCloses) {
    // 7200 - 7199 leaves one second, so the clock starts at 0:0:1.
    HellgateTimeModel::inst().beginTime = beganSecondsAgo(7199);
    SceneMyPage* home = enterHome();
    EXPECT_EQ(clockValue(home, 0), 0);
    EXPECT_EQ(clockValue(home, 1), 0);
    EXPECT_EQ(clockValue(home, 2), 1);
    // At 30 ticks a second, 35 ticks are about 1.17 s, enough to pass one second but not two. The
    // clock still stands at zero seconds and is removed on the next step.
    tick(35);  // the last second
    EXPECT_EQ(clockValue(home, 2), 0);
    tick(35);  // past the gate's two hours
    EXPECT_EQ(home->getClockNumbers()[1], nullptr);
    EXPECT_EQ(home->getRemainingSeconds(), 0);

    // A gate already past its end on entry gets no clock at all, and the time left is held at 0
    // instead of going to -1.
    HellgateTimeModel::inst().beginTime = beganSecondsAgo(7201);
    home = enterHome();
    EXPECT_EQ(home->getClockNumbers()[0], nullptr);
    EXPECT_EQ(home->getRemainingSeconds(), 0);

    // Leaves 3725 seconds, which is 3600 + 120 + 5, so the three parts must read 1, 2 and 5.
    HellgateTimeModel::inst().beginTime = beganSecondsAgo(7200 - 3725);
    home = enterHome();
    EXPECT_EQ(clockValue(home, 0), 1);
    EXPECT_EQ(clockValue(home, 1), 2);
    EXPECT_EQ(clockValue(home, 2), 5);
}

TEST_F(HomeTest, GuideTickerDrawsOneToTwentyOneAndTheReviewServerNeverSeesTheFriendCodeGuides) {
    // A fixed seed makes the draws repeatable, so the counts below cannot fail by chance from one
    // run to the next.
    ZR_ENGINE::ZR_Math::setState(12345);
    std::set<int> seen;
    // 2000 draws over 21 guides give about 95 each, plenty for every number to turn up.
    for (int i = 0; i < 2000; ++i) seen.insert(SceneMyPage::drawGuide(false));
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 21);
    EXPECT_EQ(seen.size(), 21u);
    int ones = 0;
    // A share is 2100 / 21 = 100 draws. Guide 1 also takes the shares of 8 and 10, about 300 in
    // all, so a bound of 200 separates three shares from one.
    for (int i = 0; i < 2100; ++i) {
        const int guide = SceneMyPage::drawGuide(true);
        EXPECT_TRUE(guide != 8 && guide != 10);
        ones += guide == 1;
    }
    EXPECT_GT(ones, 200);  // three shares of 21
    for (int guide : {2, 13, 14, 20, 21}) EXPECT_FALSE(SceneMyPage::guideHasTarget(guide)) << guide;
    for (int guide : {1, 3, 9, 17, 19}) EXPECT_TRUE(SceneMyPage::guideHasTarget(guide)) << guide;

    // The same seed shows the same guide, with the hand only where the guide leads somewhere.
    ZR_ENGINE::ZR_Math::setState(99);
    const int expected = SceneMyPage::drawGuide(false);
    // Seeded again because the draw above moved the generator on. The match holds only while
    // entering the screen takes no other random number before the guide is drawn.
    ZR_ENGINE::ZR_Math::setState(99);
    SceneMyPage* home = enterHome();
    EXPECT_EQ(home->getGuide(), expected);
    ASSERT_NE(home->getGuideHand(), nullptr);
    EXPECT_EQ(home->getGuideHand()->isVisible(), SceneMyPage::guideHasTarget(expected));
    tick(328);  // 10.9 s: the first guide is sliding out
    EXPECT_LT(home->getGuideLabel()->getPositionX(), 0);
    EXPECT_FALSE(logged("SceneMyPage::nextNews() ---- 5"));
    // 333 ticks are 11.1 s, just past the cycle. The log line is absent before and present after,
    // which pins the change to these five ticks.
    tick(5);  // the 11-second cycle brings the next guide in from the right
    EXPECT_TRUE(logged("SceneMyPage::nextNews() ---- 5"));
    EXPECT_GT(home->getGuideLabel()->getPositionX(), 160);
}

TEST_F(HomeTest, HellGatePictureByWorldBossFlagAndOpenGate) {
    // The badge also decides the button's picture: any badge goes with the open picture, even when
    // the gate itself is closed.
    struct Case {
        int flag;
        bool open;
        const char* badge;  // null: the plain button
    };
    // Flag 1 shows the boss whether or not the gate is open. Flag 2 shows it only while the gate
    // is closed, and an open gate takes over. Flag 0 leaves the choice to the gate alone.
    const Case cases[] = {
        {0, false, nullptr},
        {0, true, "main_btn_hell_in.png"},
        {1, false, "main_btn_hell_boss.png"},
        {1, true, "main_btn_hell_boss.png"},
        {2, false, "main_btn_hell_boss.png"},
        {2, true, "main_btn_hell_in.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + (c.open ? " open" : " closed"));
        // Both values are set before entry, and each case enters a new screen, so no badge is left
        // from the case before.
        AccountModel::inst().worldBossNotice = c.flag;
        RaidListModel::inst().isOpen = c.open;
        SceneMyPage* home = enterHome();
        const g2d::Node* button = home->getModeButtons()[0];
        EXPECT_TRUE(showsFrame(dynamic_cast<const vu::Button*>(button)->getNormalImage(),
                               c.badge ? "main_btn_hell_open.png" : "main_btn_hell.png"));
        if (c.badge == nullptr) {
            EXPECT_EQ(home->getGateBadge(), nullptr);
        } else {
            EXPECT_TRUE(showsFrame(home->getGateBadge(), c.badge));
        }
    }
}

TEST_F(HomeTest, BadgesShowCountsAboveZeroAndNeverStack) {
    // Zero gifts and twelve news items cover both sides of the rule in one entry: no badge for the
    // first, a badge reading 12 for the second.
    GiftListModel::inst().giftCount = 0;
    BoardListModel::inst().newCount = 12;
    SceneMyPage* home = enterHome();
    vu::Button* gifts = home->getSideButtons()[0];
    vu::Button* social = home->getSideButtons()[2];
    EXPECT_EQ(home->getGiftBadge(), nullptr);
    EXPECT_EQ(badgesOn(gifts), 0);
    ASSERT_NE(home->getNewsBadge(), nullptr);
    EXPECT_EQ(home->getNewsBadge()->getTextLabel()->getString(), "12");
    EXPECT_EQ(badgesOn(social), 1);

    // The count changes while the screen is up, so showGiftCount has to be called for it to
    // appear. The second call must replace the badge, as must showNewsCount, whose badge has been
    // there since entry.
    GiftListModel::inst().giftCount = 3;
    home->showGiftCount(gifts);
    home->showGiftCount(gifts);
    home->showNewsCount(social);
    EXPECT_EQ(badgesOn(gifts), 1);
    EXPECT_EQ(badgesOn(social), 1);
    EXPECT_EQ(home->getGiftBadge()->getTextLabel()->getString(), "3");
}

TEST_F(HomeTest, TutorialStageThreeLetsOnlyTheQuestButtonReact) {
    // The stage is set before entry, because the hint box is built along with the screen.
    SceneTuto::saveIndexTutorial = SceneMyPage::kTutorialGoQuest;
    SceneMyPage* home = enterHome();
    ASSERT_NE(home->getTutorialBox(), nullptr);
    EXPECT_EQ(home->getNewsBar(), nullptr);  // no ticker during the tutorial
    // The hint's box is drawn whole on the window, above the quest button, which a finger reaches.
    const auto drawn = [](const g2d::Node* node) {
        const g2d::Rect local = vu::getRect(node);
        const g2d::Point low = node->getParent()->convertToWorldSpace(local.origin);
        const g2d::Point high = node->getParent()->convertToWorldSpace(
            local.origin + g2d::Vec2(local.size.width, local.size.height));
        return g2d::Rect(low, g2d::Size(high.x - low.x, high.y - low.y));
    };
    const g2d::Rect box = drawn(home->getTutorialBox());
    const g2d::Rect quest = drawn(home->getModeButtons()[1]);
    // The box's lower edge may touch the quest button's top edge but not cover it.
    EXPECT_GE(box.getMinY(), quest.getMaxY());
    EXPECT_LE(box.getMaxY(), ZR_ENGINE::ZR_Engine::WIN_SIZE.height);
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), kWidth);
    EXPECT_TRUE(tickUntilReachable(home->getModeButtons()[1]));
    for (int i : {0, 2, 3}) {
        tapNode(home->getModeButtons()[static_cast<std::size_t>(i)]);
        frame();
        EXPECT_EQ(runningName(), "SceneMyPage") << i;
    }
    // Waiting until the button can be reached matters: a tap on one still off the window would
    // change nothing and prove nothing.
    ASSERT_TRUE(tickUntilReachable(home->getSideButtons()[0]));  // it slides in
    tapNode(home->getSideButtons()[0]);
    frame();
    EXPECT_EQ(runningName(), "SceneMyPage");
    // The quest button comes last, since it leaves the home screen.
    tapNode(home->getModeButtons()[1]);
    frame();
    EXPECT_EQ(runningName(), "SceneWorldMap");
}

TEST_F(HomeTest, TutorialStageSixStepsThroughItsTextsThenHandsOnToStageSeven) {
    SceneTuto::saveIndexTutorial = SceneMyPage::kTutorialHome;
    SceneMyPage* home = enterHome();
    ASSERT_NE(home->getTutorialLabel(), nullptr);
    // The first text, T2, is on show at entry. Five taps then add T3 to T7, six texts in all, and
    // a sixth tap leaves the screen.
    std::vector<std::string> shown = {home->getTutorialLabel()->getString()};
    ASSERT_NE(home->getTutorialArrow(), nullptr);
    // Here the quest button is blocked too, unlike in stage three.
    for (int i = 0; i < 4; ++i) {
        tapNode(home->getModeButtons()[static_cast<std::size_t>(i)]);  // the mode buttons answer nothing
        frame();
        ASSERT_EQ(runningName(), "SceneMyPage");
    }
    for (int step = 0; step < 5; ++step) {
        tapNode(home->getTutorialBox());
        frame();
        shown.push_back(home->getTutorialLabel()->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"T2", "T3", "T4", "T5", "T6", "T7"}));
    EXPECT_FLOAT_EQ(home->getTutorialArrow()->getPositionX(), kWidth - 25);
    tapNode(home->getTutorialBox());
    frame();
    // The new stage is kept twice, in the static index for this run and in the saved settings for
    // the next. The fallback of 0 would expose a missing save.
    EXPECT_EQ(SceneTuto::saveIndexTutorial, SceneMyPage::kTutorialAfterHome);
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("saveIndexTutorial", 0), 7);
    EXPECT_EQ(runningName(), "SceneTuto");
}

TEST_F(HomeTest, OneDayPopupOncePerLogInOutsideTheTutorial) {
    AccountModel::inst().onedayEvent.show = true;
    // During the tutorial the popup is held back and its flag stays set, so it is still due at the
    // first entry afterwards.
    SceneTuto::saveIndexTutorial = SceneMyPage::kTutorialHome;
    EXPECT_EQ(enterHome()->getOnedayRoot(), nullptr);
    EXPECT_TRUE(AccountModel::inst().onedayEvent.show);

    SceneTuto::saveIndexTutorial = 0;
    SceneMyPage* home = enterHome();
    ASSERT_NE(home->getOnedayRoot(), nullptr);
    // The flag is cleared when the popup is shown, not when it is closed, which is why the last
    // entry below finds nothing to show.
    EXPECT_FALSE(AccountModel::inst().onedayEvent.show);
    // Nothing below the popup answers a finger landing on it.
    tap(centreOf(home->getModeButtons()[1]));
    frame();
    EXPECT_EQ(runningName(), "SceneMyPage");
    // This callback leaves the popup standing; cbOnedayEvent_3 is the one that removes it.
    home->cbOnedayEvent_1(nullptr);
    ASSERT_NE(home->getOnedayRoot(), nullptr);
    home->cbOnedayEvent_3(nullptr);
    EXPECT_EQ(home->getOnedayRoot(), nullptr);
    EXPECT_EQ(enterHome()->getOnedayRoot(), nullptr);
}

TEST_F(HomeTest, TheFirstEntryOutsideTheTutorialShowsTheEventNoticeOncePerDevice) {
    // Undoes the setting made in SetUp, so this entry counts as the device's first.
    g2d::UserDefault::getInstance()->setBoolForKey("isEventKeyAlert", false);
    AccountModel::inst().openEvent = false;
    SceneMyPage* home = enterHome();
    EXPECT_EQ(openDialogs(), 1u);
    // Already saved while the dialog is still open, so the notice does not return even if the game
    // ends before it is closed.
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("isEventKeyAlert", false));
    home->keyBackClicked();
    frame(2);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_EQ(host_.callCount("ndkFinish"), 0u);
    // The back key closes the dialog first; only then does it ask to close the game.
    enterHome();
    EXPECT_EQ(openDialogs(), 0u);
}

TEST_F(HomeTest, GameServiceButtonOnlyInTheGooglePlayBuildSendsTheFifteenCounters) {
    // The market value is read on entry, so each value needs its own: 1 gives no button, 0 gives
    // one.
    JNIController::m_marketInfo = 1;
    EXPECT_EQ(enterHome()->getGameServiceButton(), nullptr);
    JNIController::m_marketInfo = 0;
    SceneMyPage* home = enterHome();
    ASSERT_NE(home->getGameServiceButton(), nullptr);
    // The loading bar stays up from the press until the reply has been handled.
    home->cbGameService(home->getGameServiceButton());
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    // The reply names two counters of the fifteen. The host still has to get a full array in its
    // fixed order, with the hell boss count 4 first and the expert castle count 9 last.
    ASSERT_TRUE(answer(kAchievements, R"({"error":"","data":{
        "AchievementEnterHellBoss100Times":{"current":4},
        "AchievementClearDevilCastle10TimesOnExpert":{"current":9}}})"));
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    const auto shown = hostCallsNamed("showAchievement");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].numbers.size(), 15u);
    EXPECT_EQ(shown[0].numbers.front(), 4);
    EXPECT_EQ(shown[0].numbers.back(), 9);
    // Opening the list must not report progress through the other achievement call.
    EXPECT_TRUE(hostCallsNamed("setAchievement").empty());
}

}  // namespace
