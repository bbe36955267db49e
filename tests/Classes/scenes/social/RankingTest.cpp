/*
 * Runs the ranking screen against a fake host. A static mode number picks one of six boards, which
 * pair a top list or the ranks around the player with the total, daily or weekly ranking. A test
 * sets the mode, enters the scene, inspects the newest ranking request and answers it by its id;
 * the list is drawn only after that reply. Rows collect in a shared model that outlives the scene,
 * so tests that count rows or expect an empty start clear it first.
 */
#include <gtest/gtest.h>

#include "data/model/FriendListModel.h"
#include "data/model/RankingListModel.h"
#include "platform/engine/effects/ClippingNode.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/social/SceneRanking.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "tests/support/RankingRows.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace battletest {
namespace {

using KRV::SceneRanking;

constexpr const char* kRankingTexts = R"({
    "RANKING": {"BTN_MORE": {"EN": "More"}, "BTN_MY": {"EN": "Mine"}, "BTN_TOP": {"EN": "Top"},
                "MYRANK": {"EN": "Me"}, "RANKING_DESC": {"EN": "Desc"}, "RANKING_DESC_DAILY": {"EN": "Today"},
                "RANKING_DESC_TOTAL": {"EN": "Total"}, "TAB_DAILY": {"EN": "Daily"},
                "TAB_WEEK": {"EN": "Weekly"}, "TAB_TOP": {"EN": "Overall"}},
    "HELLGATE": {"VIEW_REWARD": {"EN": "Rewards"}},
    "CARD": {"VIEW": {"EN": "View"}}})";

// The rank 5 is the player's when `ownCode` is given.
std::string rows(int first, int count, const std::string& ownCode = "") {
    // Each row has 777 points. Without a code of the player's own the marked rank is 0, which no
    // row has, so no row becomes the player's.
    return krvtest::rankingRows(first, count, 777, ownCode.empty() ? 0 : 5, ownCode);
}

class RankingTest : public BattleLobbyFixture {
  protected:
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kRankingTexts);
    }
    // The scene reads the static mode as it is built, so the mode is set first. One frame then
    // lets the request go out.
    SceneRanking* enterMode(int mode) {
        SceneRanking::mode = mode;
        auto* screen = dynamic_cast<SceneRanking*>(enter(SceneRanking::scene()));
        frame();
        return screen;
    }
    // Walks the sent requests from the newest back and skips unrelated ones, so other traffic does
    // not hide the ranking or profile call. An empty record is returned when there is none.
    pipelinetest::FakeHost::Sent lastCall() const {
        const auto sent = host_.sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->path.find("ranking_") != std::string::npos ||
                it->path.find("userinfobycode") != std::string::npos)
                return *it;
        return {};
    }
    // The part after the last slash. For a path without one, npos + 1 wraps to 0 and the whole
    // string is returned.
    std::string lastAction() const {
        const std::string path = lastCall().path;
        return path.substr(path.rfind('/') + 1);
    }
    // Skips the five characters of "page=" and reads up to the next "&", or to the end of the body
    // when none follows. An empty result means that the request had no page field.
    std::string lastPageField() const {
        const std::string body = lastCall().body;
        const auto at = body.find("page=");
        if (at == std::string::npos) return "";
        return body.substr(at + 5, body.find('&', at) - at - 5);
    }
    // Replies to the newest matching request, so it must be called after the request has gone out.
    // The data is pasted in as raw JSON, which lets a test send an array, an object or a list of
    // rows.
    void answer(const std::string& data, const std::string& error = "") {
        deliver(lastCall().id, R"({"error":")" + error + R"(","data":)" + data + "}");
        frame(2);
    }
};

TEST_F(RankingTest, EachModeAsksItsBoardAndDrawsItsHeader) {
    struct Case {
        int mode;
        const char* action;
        const char* description;
        const char* switchCaption;
    };
    // Even modes are the top lists and odd ones the player's own, and the switch button leads to
    // the other kind: mode 0 offers "Mine", mode 1 "Top".
    const Case cases[] = {
        {0, "ranking_gettopranking", "Desc", "Mine"},       {1, "ranking_getmyranking", "Total", "Top"},
        {2, "ranking_gettopdailyranking", "Today", "Mine"}, {3, "ranking_getmydailyranking", "Today", "Top"},
        {4, "ranking_gettopweekranking", "Total", "Mine"},  {5, "ranking_getmyweekranking", "Desc", "Top"}};
    for (const Case& c : cases) {
        // Rows left by the previous mode would otherwise still be in the shared model when the
        // next screen opens.
        RankingListModel::inst().rows.clear();
        SceneRanking* screen = enterMode(c.mode);
        EXPECT_EQ(lastAction(), c.action) << c.mode;
        // Top lists are paged and start at page 1. The ranks around the player come in one piece,
        // so no page is sent and no "More" row is drawn.
        EXPECT_EQ(lastPageField(), SceneRanking::isTopMode(c.mode) ? "1" : "") << c.mode;
        EXPECT_EQ(screen->getList(), nullptr) << "nothing drawn before the reply";
        answer(rows(1, 10));
        ASSERT_NE(screen->getList(), nullptr) << c.mode;
        EXPECT_TRUE(shows(screen, c.description)) << c.mode;
        EXPECT_NE(buttonWith(screen, c.switchCaption), nullptr) << c.mode;
        EXPECT_NE(buttonWith(screen, "Rewards"), nullptr) << c.mode;
        EXPECT_EQ(shows(screen->getList(), "More"), SceneRanking::isTopMode(c.mode)) << c.mode;
    }
}

TEST_F(RankingTest, TabsSwitchModesAndTheTutorialBlocksThem) {
    SceneRanking* screen = enterMode(0);
    screen->cbTabMineDaily(nullptr);
    frame(3);
    EXPECT_EQ(SceneRanking::mode, 3);
    EXPECT_EQ(lastAction(), "ranking_getmydailyranking");
    // The switch has made a new scene, so the next tab is pressed on that one and not on the old
    // pointer.
    auto* daily = dynamic_cast<SceneRanking*>(runningScreen());
    ASSERT_NE(daily, nullptr);
    // With a tutorial index of 2 the press must change neither the mode nor the running screen.
    KRV::SceneTuto::saveIndexTutorial = 2;
    daily->cbTabTopWeek(nullptr);
    frame();
    EXPECT_EQ(SceneRanking::mode, 3);
    EXPECT_EQ(runningScreen(), daily);
}

TEST_F(RankingTest, TopPagesAskTheNextPageUntilOneHundredRows) {
    RankingListModel::inst().rows.clear();
    SceneRanking* screen = enterMode(2);
    answer(rows(1, 20));
    for (int page = 2; page <= 5; ++page) {
        // The extra 1 is the "More" row: before page 2 there are 20 rows and that one, 21 in all.
        ASSERT_EQ(screen->getList()->childrenCount(), (page - 1) * 20 + 1);
        screen->cbMoreTop(nullptr);
        frame();
        EXPECT_EQ(lastPageField(), std::to_string(page));
        // Page 2 brings ranks 21 to 40, and page 5 ends at rank 100.
        answer(rows((page - 1) * 20 + 1, 20));
    }
    // At one hundred rows the "More" row is not put back, so the count is exactly 100 and page 5
    // was the last one asked for.
    EXPECT_EQ(screen->getList()->childrenCount(), 100);
    EXPECT_FALSE(shows(screen->getList(), "More"));
    EXPECT_EQ(screen->getPage(), 5);
}

TEST_F(RankingTest, AnEmptyOrFailedMorePageEndsPagingAndKeepsTheRows) {
    // The first pair is a good reply with an empty array, the second a reply with an error code;
    // both must end the paging in the same way.
    for (const auto& [data, error] : {std::pair<std::string, std::string>{"[]", ""}, {"{}", "7"}}) {
        RankingListModel::inst().rows.clear();
        SceneRanking* screen = enterMode(0);
        answer(rows(1, 20));
        screen->cbMoreTop(nullptr);
        frame();
        answer(data, error);
        // The first page's 20 rows remain and the "More" row is gone, since it was taken away when
        // the next page was requested.
        EXPECT_EQ(screen->getList()->childrenCount(), 20) << error;
        EXPECT_FALSE(shows(screen->getList(), "More")) << error;
        // Scrolling has to be on again even though no rows came, or the player would be stuck in a
        // list that no longer moves.
        EXPECT_TRUE(screen->getList()->getScrollState()) << error;
    }
}

// The own row is marked; the rank picture's side and the points unit follow the language code.
TEST_F(RankingTest, RowsDrawRankPointsAndTheOwnMark) {
    SceneRanking* screen = enterMode(1);
    answer(rows(1, 10, "ME"));
    // The helper gives the own code to rank 5, which is index 4; index 3 is a neighbour that must
    // stay unmarked.
    g2d::Node* own = screen->getList()->childAtIndex(4);
    EXPECT_TRUE(shows(own, "Me"));
    EXPECT_FALSE(shows(screen->getList()->childAtIndex(3), "Me"));
    EXPECT_TRUE(shows(own, "777"));
    EXPECT_TRUE(shows(own, "RP"));
    EXPECT_TRUE(shows(own, "N5"));
    // Pairs of language code and whether the picture stands before the digits.
    const std::pair<int, bool> pictureFirst[] = {{0, true}, {4, true}, {1, false}, {5, false}};
    for (const auto& [code, first] : pictureFirst)
        EXPECT_EQ(SceneRanking::rankPictureFirst(code), first) << code;
    EXPECT_STREQ(SceneRanking::pointsUnit(5), "PR");
    EXPECT_STREQ(SceneRanking::pointsUnit(10), "PR");
    EXPECT_STREQ(SceneRanking::pointsUnit(0), "RP");
}

// The page around the player starts at the player's row; the rows above it stay inside the list's clip.
TEST_F(RankingTest, MinePagesScrollToTheOwnRowInsideTheListsClip) {
    addFrame("rank_bg_0.png", 320, 60);
    for (const int mode : {1, 3, 5}) {
        SceneRanking* screen = enterMode(mode);
        answer(rows(1, 10, "ME"));
        vu::TableView* list = screen->getList();
        // Rank 5 again, the player's row. Its top edge must meet the top of the list, which leaves
        // the four rows above it scrolled out of view.
        const vu::TableNode* own = list->childAtIndex(4);
        ASSERT_NE(own, nullptr) << mode;
        EXPECT_NEAR(own->getPositionY() + own->getContentSize().height, list->getContentSize().height, 0.5f)
            << mode;
        auto* clip = dynamic_cast<g2d::ClippingNode*>(list->getParent());
        ASSERT_NE(clip, nullptr) << mode;
        // The clip must cover the same vertical span as the list; if it were larger, the rows
        // scrolled off the top would be drawn over the header.
        EXPECT_EQ(clip->getClippingRegion().origin.y, list->getPositionY()) << mode;
        EXPECT_EQ(clip->getClippingRegion().size.height, list->getContentSize().height) << mode;
    }
}

TEST_F(RankingTest, ViewOpensAFriendAtOnceAndLooksUpAStranger) {
    using KRV::SceneSocialFriendInfo;
    // Code "P2" is made a friend, and the row at index 1 with rank 2 carries that code. Rank 4 at
    // index 3 has no friend entry.
    Json::Value friends;
    Json::Reader().parse(R"([{"key":"P2","nick":"Pal","level":12}])", friends);
    FriendListModel::inst().parse(friends);
    SceneRanking* screen = enterMode(1);
    answer(rows(1, 5));
    const std::size_t sentBefore = host_.sent().size();
    screen->cbReqUserInfo(buttonWith(screen->getList()->childAtIndex(1), "View"));
    frame(2);
    // The friend's data is already on the device, so the profile opens without a request.
    EXPECT_EQ(host_.sent().size(), sentBefore);
    ASSERT_TRUE(SceneSocialFriendInfo::friendinfo.has_value());
    EXPECT_EQ(SceneSocialFriendInfo::friendinfo->nick, "Pal");

    // The profile has replaced the ranking screen, so the board is entered and answered anew
    // before the stranger is tried.
    screen = enterMode(1);
    answer(rows(1, 5));
    screen->cbReqUserInfo(buttonWith(screen->getList()->childAtIndex(3), "View"));
    frame();
    EXPECT_NE(lastCall().body.find("P4"), std::string::npos);
    EXPECT_EQ(runningScreen(), screen) << "the profile waits for the look-up";
    answer(R"({"info":{"nick":"N4","frCode":"P4","level":10}})");
    ASSERT_NE(dynamic_cast<SceneSocialFriendInfo*>(runningScreen()), nullptr);
    // The reply names the player by frCode, and that value must end up as the key of the shown
    // profile.
    EXPECT_EQ(SceneSocialFriendInfo::friendinfo->key, "P4");
}

}  // namespace
}  // namespace battletest
