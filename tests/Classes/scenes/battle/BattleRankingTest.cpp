/*
 * Tests the battle ranking pages and the reward table: which page each button leads to, what each
 * page requests, paging, the player's own row, the way to a profile and the drawing of rewards. A
 * mode number picks the ranking page and is held in the static SceneBattleRanking::mode, so it is
 * set before the scene is made and read back after a press. The screen sends its request within
 * the first frame, page() builds the reply, and the rows received gather in BattleModel's
 * rankList, which grows as further pages arrive.
 */
#include <gtest/gtest.h>

#include "scenes/battle/SceneBattleRanking.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "tests/support/DrawnBox.h"
#include "tests/support/RankingRows.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"

namespace battletest {
namespace {

using KRV::SceneBattleRanking;

// The rank 5 is the player's when `ownCode` is given.
std::string rows(int first, int count, const std::string& ownCode = "") {
    // Without a code the own rank is passed as 0, which no row has since the lists start at 1. The
    // value 12345 is what the tests look for as "12,345".
    return krvtest::rankingRows(first, count, 12345, ownCode.empty() ? 0 : 5, ownCode);
}

// A ranking reply with `count` rows from rank `first` and one day left: page(21, 20) stands for
// ranks 21 to 40.
std::string page(int first, int count, const std::string& ownCode = "") {
    return R"({"ranklist":)" + rows(first, count, ownCode) +
           R"(,"leftTime":{"leftDays":1,"leftHours":0,"leftMinutes":0,"leftSeconds":0}})";
}

class BattleRankingTest : public BattleLobbyFixture {
  protected:
    // scene() takes no argument, so the page learns its mode from the static, which must be set
    // first. The frame lets the request go out; answering it is left to the caller.
    SceneBattleRanking* enterPage(int mode) {
        SceneBattleRanking::mode = mode;
        auto* screen = dynamic_cast<SceneBattleRanking*>(enter(SceneBattleRanking::scene()));
        frame();
        return screen;
    }
    // Cuts the body before "&version=" and leaves the parameters that the tests compare. If that
    // part is absent, find() gives npos and the whole body is returned.
    std::string lastBodyStart() const {
        const std::string body = lastBattleCall().body;
        return body.substr(0, body.find("&version="));
    }
};

TEST_F(BattleRankingTest, PageRules) {
    // The five arrays are indexed by the current mode. From mode 4, for example, "mine" leads to
    // 7, "top" to 6, the result button stays on 4, back goes to 0, and requests use rank type 1.
    const int showMine[] = {1, 1, 3, 3, 7, 9, 7, 7, 9, 9};
    const int showTop[] = {0, 0, 2, 2, 6, 8, 6, 6, 8, 8};
    const int result[] = {4, 4, 5, 5, 4, 5, 6, 7, 8, 9};
    // -1 means that no ranking page lies behind this one and back leaves for the lobby. From mode
    // 7 the way is 4, then 0, then out.
    const int back[] = {-1, -1, -1, -1, 0, 2, 4, 4, 5, 5};
    // Types 1 and 2 are daily and weekly. Types 3 and 4 belong to modes 6 to 9, the lists reached
    // from the result pages 4 and 5.
    const int rankType[] = {1, 1, 2, 2, 1, 2, 3, 3, 4, 4};
    // The loop runs to kPageCount while the arrays hold ten entries, so a new page needs a new
    // entry in each of them.
    for (int m = 0; m < SceneBattleRanking::kPageCount; ++m) {
        EXPECT_EQ(SceneBattleRanking::modeAfterShowMine(m), showMine[m]) << m;
        EXPECT_EQ(SceneBattleRanking::modeAfterShowTop(m), showTop[m]) << m;
        EXPECT_EQ(SceneBattleRanking::modeAfterResult(m), result[m]) << m;
        EXPECT_EQ(SceneBattleRanking::modeAfterBack(m), back[m]) << m;
        EXPECT_EQ(SceneBattleRanking::rankTypeOf(m), rankType[m]) << m;
    }
}

TEST_F(BattleRankingTest, TabCaptionsAreCentredOnTheirTabs) {
    addFrame("topic_tab1d2.png", 128, 31);
    addFrame("topic_tab1d2_selected.png", 128, 31);
    SceneBattleRanking* screen = enterPage(0);
    ASSERT_NE(screen, nullptr);
    int tabs = 0;
    for (g2d::Node* child : screen->getChildren()) {
        auto* tab = dynamic_cast<vu::Button*>(child);
        // Passes over children that are not buttons and buttons without anything inside; the inner
        // loop then looks for labels only.
        if (tab == nullptr || tab->getChildren().empty()) continue;
        for (g2d::Node* inner : tab->getChildren()) {
            if (dynamic_cast<g2d::LabelTTF*>(inner) == nullptr) continue;
            ++tabs;
            // Caption and picture are both converted through the same tab, so their centres can be
            // compared directly, with half a unit of slack.
            const g2d::Point caption = tab->convertToWorldSpace(vu::getPos(inner, vu::kPosCenter));
            const g2d::Point picture =
                tab->convertToWorldSpace(vu::getPos(tab->getNormalImage(), vu::kPosCenter));
            EXPECT_NEAR(caption.x, picture.x, 0.5f);
            EXPECT_NEAR(caption.y, picture.y, 0.5f);
        }
    }
    // Without this count the test would also pass if no captioned tab were found.
    EXPECT_GE(tabs, 2);  // daily and weekly at least
}

TEST_F(BattleRankingTest, RequestsFollowThePageAndBackWalksToTheLobby) {
    // Mode, then the expected path and start of the body. The result pages 4 and 5 send no
    // minRank, as they ask for one result and not for a list.
    const std::pair<int, std::string> requests[] = {
        {0, "battleNew_getTopRank:loginKey=LK&rankType=1&minRank=1"},
        {3, "battleNew_getMyRank:loginKey=LK&rankType=2&minRank=1"},
        {4, "battleNew_getLastBattleResult:loginKey=LK&rankType=1"},
        {5, "battleNew_getLastBattleResult:loginKey=LK&rankType=2"},
        {8, "battleNew_getTopRank:loginKey=LK&rankType=4&minRank=1"}};
    for (const auto& [mode, expected] : requests) {
        enterPage(mode);
        EXPECT_EQ(lastPath() + ":" + lastBodyStart(), expected) << mode;
    }
    SceneBattleRanking* screen = enterPage(7);
    screen->cbBack(nullptr);
    frame();
    EXPECT_EQ(SceneBattleRanking::mode, 4);
    EXPECT_EQ(runningName(), "SceneBattleRanking");
    // The running screen is looked up anew before each press, because a step back can replace it.
    dynamic_cast<SceneBattleRanking*>(runningScreen())->cbBack(nullptr);
    frame();
    EXPECT_EQ(SceneBattleRanking::mode, 0);
    dynamic_cast<SceneBattleRanking*>(runningScreen())->cbBack(nullptr);
    frame();
    EXPECT_EQ(runningName(), "SceneBattle");
    // The -1 that mode 0 yields for back must not be stored: the mode stays 0, ready for the next
    // entry.
    EXPECT_EQ(SceneBattleRanking::mode, 0);
    // The rankings hid the bars for themselves only: the lobby's back key works again.
    EXPECT_TRUE(KRV::SceneTabMenuBase::isTabVisible);
}

TEST_F(BattleRankingTest, TutorialAllowsOnlyResultAndClose) {
    SceneBattleRanking* screen = enterPage(0);
    // Set after the page was entered, so the presses themselves have to check it. The two refused
    // ones leave both mode and screen as they were.
    KRV::SceneTuto::saveIndexTutorial = 2;
    screen->cbTabWeeklyTop(nullptr);
    screen->cbShowMine(nullptr);
    frame();
    EXPECT_EQ(SceneBattleRanking::mode, 0);
    EXPECT_EQ(runningScreen(), screen);
    screen->cbTabResult(nullptr);
    frame();
    EXPECT_EQ(SceneBattleRanking::mode, 4);
}

TEST_F(BattleRankingTest, TopPagesPageByTwentyAndStopAtOneHundredRows) {
    SceneBattleRanking* screen = enterPage(0);
    answerLast(page(1, 20));
    // Before each pass the list holds first - 1 rows and the paging row, which makes `first`
    // children: 20 + 1 = 21. The next request starts at that same rank. The last pass asks from 81
    // and brings ranks 81 to 100.
    for (int first = 21; first <= 81; first += 20) {
        ASSERT_EQ(screen->getList()->childrenCount(), first);  // rows and the paging row
        EXPECT_TRUE(shows(screen->getList(), "More"));
        screen->cbMoreTop(nullptr);
        frame();
        EXPECT_EQ(lastBodyStart(), "loginKey=LK&rankType=1&minRank=" + std::to_string(first));
        answerLast(page(first, 20));
    }
    // 100 children and not 101: at the limit the paging row is gone.
    EXPECT_EQ(screen->getList()->childrenCount(), 100);
    EXPECT_EQ(BattleModel::inst().rankList.size(), 100u);
    EXPECT_FALSE(shows(screen->getList(), "More"));
    EXPECT_TRUE(shows(screen->getList(), "12,345"));
}

TEST_F(BattleRankingTest, AnEmptyPageEndsPagingAndKeepsTheRows) {
    SceneBattleRanking* screen = enterPage(2);
    answerLast(page(1, 20));
    screen->cbMoreTop(nullptr);
    frame();
    // An empty list means that there are no further ranks. The paging row goes, taking the count
    // from 21 to 20, and the list must still scroll.
    answerLast(R"({"ranklist":[]})");
    EXPECT_EQ(screen->getList()->childrenCount(), 20);
    EXPECT_EQ(BattleModel::inst().rankList.size(), 20u);
    EXPECT_TRUE(screen->getList()->getScrollState());
}

TEST_F(BattleRankingTest, OwnRowIsMarkedAndTheRemainingTimeStopsAtZero) {
    SceneBattleRanking* screen = enterPage(1);
    answerLast(page(1, 10, "ME"));
    // Ranks start at 1 and children at 0, so rank 5, the player's, is the child at index 4.
    EXPECT_TRUE(shows(screen->getList()->childAtIndex(4), "Me"));
    EXPECT_FALSE(shows(screen->getList()->childAtIndex(3), "Me"));
    ASSERT_NE(screen->getRemainTimeLabel(), nullptr);
    EXPECT_EQ(screen->getRemainTimeLabel()->getString(), "00:00:00");  // hours only on the daily pages
    // The countdown runs from the model's fields, so the time is shortened there. With hours and
    // seconds at 0 from the reply, 5 minutes fall to 00:04:59 after one second.
    BattleModel::inst().leftDays = 0;
    BattleModel::inst().leftMinutes = 5;
    tick(31);
    EXPECT_EQ(screen->getRemainTimeLabel()->getString(), "00:04:59");
    // A row tag outside the list does nothing.
    g2d::Node* stray = g2d::Node::create();
    // Ten rows were delivered, so a tag of 50 points far past the last.
    stray->setTag(50);
    screen->cbReqUserInfo(stray);
    frame();
    EXPECT_EQ(runningScreen(), screen);
}

// A row's level line hangs above its points line, the two never meeting.
TEST_F(BattleRankingTest, TheLevelLineStandsClearAboveThePointsLine) {
    addFrame("rank_bg_0.png", 320, 100);
    addFrame("button_blue.png", 80, 32);
    SceneBattleRanking* screen = enterPage(0);
    answerLast(page(1, 10));
    g2d::Node* first = screen->getList()->childAtIndex(0);
    ASSERT_NE(first, nullptr);
    const g2d::Rect level = krvtest::drawnBox(findLabel(first, "Lv.10"));
    const g2d::Rect points = krvtest::drawnBox(findLabel(first, "12,345"));
    EXPECT_FALSE(krvtest::overlap(level, points));
    // y grows upwards, so the line with the greater lower edge is the higher one.
    EXPECT_GT(level.getMinY(), points.getMinY());
}

// A friend's row opens their own record at once; anyone else's is looked up, and the profile then
// offers only OK back to the ranking.
TEST_F(BattleRankingTest, ViewHandsTheRankedPlayerToTheProfile) {
    using KRV::SceneSocialFriendInfo;
    // Only P2 is made a friend. The rows start at rank 1, so the child at index 1 is P2 and the
    // one at index 3 is P4, a stranger.
    Json::Value friends;
    Json::Reader().parse(R"([{"key":"P2","nick":"Pal","level":12}])", friends);
    FriendListModel::inst().parse(friends);
    SceneBattleRanking* screen = enterPage(1);
    answerLast(page(1, 5));
    // Counts every request and not just the battle ones, so a lookup by whatever path would show.
    const std::size_t sentBefore = host_.sent().size();
    screen->cbReqUserInfo(buttonWith(screen->getList()->childAtIndex(1), "View"));
    frame(2);
    EXPECT_EQ(host_.sent().size(), sentBefore) << "a friend needs no lookup";
    ASSERT_TRUE(SceneSocialFriendInfo::friendinfo.has_value());
    EXPECT_EQ(SceneSocialFriendInfo::friendinfo->nick, "Pal");
    EXPECT_NE(dynamic_cast<SceneSocialFriendInfo*>(runningScreen()), nullptr);

    // The profile is now the running screen, so the ranking has to be entered and answered again.
    screen = enterPage(1);
    answerLast(page(1, 5));
    screen->cbReqUserInfo(buttonWith(screen->getList()->childAtIndex(3), "View"));
    frame();
    EXPECT_NE(lastBattleCall().body.find("P4"), std::string::npos);
    answerLast(R"({"info":{"nick":"N4","frCode":"P4","level":10}})");
    auto* profile = dynamic_cast<SceneSocialFriendInfo*>(runningScreen());
    ASSERT_NE(profile, nullptr);
    // The reply names the player by frCode, and the profile's record holds that value as its key.
    EXPECT_EQ(SceneSocialFriendInfo::friendinfo->key, "P4");
    EXPECT_NE(profile->getOkButton(), nullptr);
    EXPECT_EQ(profile->getRemoveButton(), nullptr);
}

// Rank 0 stands for unranked and reward 0 for no reward. The second reply pairs a real reward with
// an empty one, and its amount of 50 must be drawn.
TEST_F(BattleRankingTest, ResultPageShowsRankAndRewardsOrTheirAbsence) {
    SceneBattleRanking* screen = enterPage(4);
    answerLast(
        R"({"rankingResult":{"rank":0,"rewardList":[{"reward":0,"rewardNum":0},{"reward":0,"rewardNum":0}]}})");
    EXPECT_TRUE(shows(screen, "My rank : unranked"));
    EXPECT_TRUE(shows(screen, "Reward : none"));
    screen = enterPage(5);
    answerLast(
        R"({"rankingResult":{"rank":3,"rewardList":[{"reward":24,"rewardNum":50},{"reward":0,"rewardNum":0}]}})");
    EXPECT_TRUE(shows(screen, "My rank : No. 3"));
    EXPECT_TRUE(shows(screen, "50"));
}

TEST_F(BattleRankingTest, RewardTableDrawsBandsOneFrameAfterTheReply) {
    auto* screen = dynamic_cast<KRV::SceneBattleReward*>(enter(KRV::SceneBattleReward::scene()));
    frame();
    EXPECT_EQ(lastBodyStart(),
              "loginKey=LK&xnelakstp_battleNewTableid_Daily=1&xnelakstp_battleNewTableid_Weekly=1");
    // Delivered directly and not through answerLast(), which runs two frames and would miss the
    // moment when the reply is in but the bands are not yet drawn.
    deliver(lastBattleCall().id, R"({"error":"","data":{"list":{"daily_list":[
        {"type":1,"startRank":1,"rank":1,"reward":24,"reward_num":500},
        {"type":1,"startRank":2,"rank":10,"reward":12,"reward_num":42,"reward_1":4,"reward_num_1":2},
        {"type":2,"rank":10,"reward":24,"reward_num":50}],"weekly_list":[]}}})");
    frame();
    EXPECT_FALSE(shows(screen, "Daily"));
    frame(2);
    EXPECT_TRUE(shows(screen, "Daily"));
    // The weekly list is empty, so its heading is left out as well.
    EXPECT_FALSE(shows(screen, "Weekly"));
    // A type 1 band is drawn as ranks, here 2 to 10, and a type 2 band as a percentage, here the
    // top 10. The "+" and the emblem come from the second reward of the middle band.
    EXPECT_TRUE(shows(screen, "Rank 2~10"));
    EXPECT_TRUE(shows(screen, "Top 10%"));
    EXPECT_TRUE(shows(screen, "+"));
    EXPECT_TRUE(shows(screen, "Emblem x2"));
    screen->keyBackClicked();
    frame();
    EXPECT_EQ(runningName(), "SceneBattle");
}

TEST_F(BattleRankingTest, AFailedRewardRequestStillOffersTheCloseButton) {
    auto* screen = dynamic_cast<KRV::SceneBattleReward*>(enter(KRV::SceneBattleReward::scene()));
    frame();
    // Even with an error the loading bar must go away, and the list holds a single child, the
    // close button's row, so that the player can leave.
    answerLast("{}", "7");
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_EQ(screen->getList()->childrenCount(), 1);
}

}  // namespace
}  // namespace battletest
