/*
 * Checks the boss ranking screen: its four modes, the request each sends, the rows built from the
 * reply, paging, the player's own row and the way back. enterMode chooses the mode through a
 * static field, enters the scene and lets its request go out; the test then answers with generated
 * rows and inspects the list. Even modes show the top and odd ones the player's neighbourhood, and
 * modes 2 and 3 rank by blocks instead of damage. Mode, period and opener are static and outlive a
 * screen, so they are set before the step that reads them.
 */
#include <gtest/gtest.h>

#include "data/model/WorldBossResult.h"
#include "platform/engine/effects/ClippingNode.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneHellBossRanking.h"
#include "scenes/events/SceneHellBossResult.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/WorldBossPages.h"
#include "tests/Classes/scenes/events/HellGateOpenFixture.h"
#include "tests/support/RankingRows.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace hellgatetest {
namespace {

using KRV::SceneHellBossRanking;

constexpr const char* kRankingTexts = R"({
    "RANKING": {"BTN_MORE": {"EN": "More"}, "BTN_MY": {"EN": "Mine"}, "BTN_TOP": {"EN": "Top"},
                "MYRANK": {"EN": "Me"}},
    "HELLGATE": {"RANKING_BLOCK_DES": {"EN": "Block caption"}, "RANKING_DAMAGE_DES": {"EN": "Damage caption"}},
    "WORLDBOSS": {"DAMAGE": {"EN": "Damage"}, "BLOCKEN_BLOCK": {"EN": "Blocks"}},
    "CARD": {"VIEW": {"EN": "View"}}})";

// Ranks first..first+count-1; the rank `own` carries the player's friend code.
std::string ranks(int first, int count, int own = 0) {
    // Each row carries 12345 as its score, which the screen must show with a separator as 12,345.
    // With own left at 0 no row is the player's, since ranks start at 1.
    return R"({"ranklist":)" + krvtest::rankingRows(first, count, 12345, own) + "}";
}

// Builds on the fixture of the open gate and adds the ranking's texts, row picture, friend code
// and period.
class HellBossRankingTest : public HellGateOpenFixture {
  protected:
    void SetUp() override {
        HellGateOpenFixture::SetUp();
        // The tables are merged key by key, not group by group, so a group such as HELLGATE that
        // occurs in several tables keeps the keys of each. Where a key occurs twice, the later
        // table wins.
        Json::Value merged = parsed(kTexts);
        for (const char* extra : {kOpenTexts, kRankingTexts}) {
            const Json::Value more = parsed(extra);
            for (const std::string& group : more.getMemberNames())
                for (const std::string& key : more[group].getMemberNames())
                    merged[group][key] = more[group][key];
        }
        vu::Localization::instance()->loadLocalizationText(Json::FastWriter().write(merged));
        addFrame("rank_bg_0.png", 320, 60);
        // The screen finds the player's row by comparing friend codes, so the account needs the
        // code that the generated own row carries.
        AccountModel::inst().frCode = "ME";
        SceneHellBossRanking::bossVersion = 6;
    }
    SceneHellBossRanking* enterMode(int mode) {
        // The mode must be set before scene() runs, since it decides which request the screen
        // sends.
        SceneHellBossRanking::mode = mode;
        auto* screen = dynamic_cast<SceneHellBossRanking*>(enter(SceneHellBossRanking::scene()));
        frame();
        return screen;
    }
    // Returns the value between "name=" and the next '&'. In "a=1&b=22" the name b is found at 4,
    // its value starts at 6 and no '&' follows; find then gives npos, and substr cuts the huge
    // length at the end of the text, leaving "22". A missing name and an empty value both give "".
    static std::string field(const std::string& body, const std::string& name) {
        const auto at = body.find(name + "=");
        if (at == std::string::npos) return "";
        const auto from = at + name.size() + 1;
        return body.substr(from, body.find('&', from) - from);
    }
    // Tries N1 to N200 in turn and returns the first nickname the row shows, or "" when it shows
    // none. It relies on shows matching a whole text, as N10 would otherwise be taken for N1.
    static std::string nickOfRow(SceneHellBossRanking* screen, int index) {
        for (int rank = 1; rank <= 200; ++rank)
            if (shows(screen->getList()->childAtIndex(index), "N" + std::to_string(rank)))
                return "N" + std::to_string(rank);
        return "";
    }
};

TEST_F(HellBossRankingTest, EachModeSendsItsRequestForTheChosenPeriod) {
    struct Case {
        int mode;
        const char* action;
        const char* kind;
        const char* bound;  // the top's last rank, or the neighbourhood's row count
        const char* switchCaption;
        bool more;
    };
    // The kind is 0 for damage and 1 for blocks. A top mode asks up to rank 5, offers "Mine" and
    // has a more row; a neighbourhood asks for 10 rows, offers "Top" and has none.
    const Case cases[] = {{0, "worldboss_gettoprank", "0", "5", "Mine", true},
                          {1, "worldboss_getmyrank", "0", "10", "Top", false},
                          {2, "worldboss_gettoprank", "1", "5", "Mine", true},
                          {3, "worldboss_getmyrank", "1", "10", "Top", false}};
    for (const Case& c : cases) {
        // Three old entries are planted so that the emptying can be seen; without it, rows of
        // another mode could remain in the shared model.
        WorldBossListModel::inst().rankList.assign(3, RankingInfoModel());
        SceneHellBossRanking* screen = enterMode(c.mode);
        EXPECT_TRUE(WorldBossListModel::inst().rankList.empty()) << "emptied before asking, mode " << c.mode;
        const std::string body = lastCall(c.action).body;
        ASSERT_FALSE(body.empty()) << c.mode;
        EXPECT_EQ(field(body, "xnelakstp_bossversion"), "6") << c.mode;
        EXPECT_EQ(field(body, "xnelakstp_rankjong"), c.kind) << c.mode;
        // The two actions limit their replies by different parameters, so the name to look up
        // depends on the mode.
        EXPECT_EQ(field(body, SceneHellBossRanking::isTopMode(c.mode) ? "xnelakstp_rank_max"
                                                                      : "xnelakstp_listcount"),
                  c.bound)
            << c.mode;
        EXPECT_EQ(screen->getList(), nullptr) << "nothing drawn before the reply";
        answer(c.action, ranks(1, 5));
        ASSERT_NE(screen->getList(), nullptr) << c.mode;
        EXPECT_NE(buttonWith(screen, c.switchCaption), nullptr) << c.mode;
        EXPECT_EQ(shows(screen->getList(), "More"), c.more) << c.mode;
        // The unit shows which ranking the row was built for: HIT for blocks, DP for damage.
        EXPECT_TRUE(shows(screen->getList()->childAtIndex(0), c.mode >= 2 ? "HIT" : "DP")) << c.mode;
        EXPECT_TRUE(shows(screen->getList()->childAtIndex(0), "12,345")) << c.mode;
    }
}

TEST_F(HellBossRankingTest, TheCaptionFollowsTheRestartAndThePeriod) {
    struct Case {
        int restart;
        int period;
        const char* caption;
    };
    // The block caption needs both a restart of 0 and a period other than 0. The second and third
    // cases each break one of these conditions and get the damage caption.
    for (const Case& c :
         {Case{0, 7, "Block caption"}, Case{1, 7, "Damage caption"}, Case{0, 0, "Damage caption"}}) {
        WorldBossListModel::inst().restart = c.restart;
        WorldBossListModel::inst().bossVersion = c.period;
        SceneHellBossRanking* screen = enterMode(0);
        answer("worldboss_gettoprank", ranks(1, 1));
        EXPECT_TRUE(shows(screen, c.caption)) << c.restart << " " << c.period;
    }
}

// Every tap asks ranks 1..N+5 again and appends only the rows beyond those shown.
TEST_F(HellBossRankingTest, MoreAsksFromTheFirstRankAndAppendsOnlyNewRows) {
    SceneHellBossRanking* screen = enterMode(0);
    answer("worldboss_gettoprank", ranks(1, 5));
    // Five records and the more row make six children.
    ASSERT_EQ(screen->getList()->childrenCount(), 6);
    screen->cbMoreTop(nullptr);
    EXPECT_EQ(screen->getList()->childrenCount(), 5) << "the more row goes at once";
    // Scrolling is locked while the request is out and comes back with the reply.
    EXPECT_FALSE(screen->getList()->getScrollState());
    frame();
    const std::string body = lastCall("worldboss_gettoprank").body;
    EXPECT_EQ(field(body, "xnelakstp_rank_min"), "1");
    EXPECT_EQ(field(body, "xnelakstp_rank_max"), "10");
    answer("worldboss_gettoprank", ranks(1, 10));
    ASSERT_EQ(screen->getList()->childrenCount(), 11);
    // The reply repeats ranks 1 to 5, so the names are checked in order: a repeated row would put
    // N1 at index 5, where N6 belongs.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(nickOfRow(screen, i), "N" + std::to_string(i + 1)) << i;
    EXPECT_TRUE(screen->getList()->getScrollState());

    // No more records than rows shown: nothing appended, a new more row.
    screen->cbMoreTop(nullptr);
    // This request asks for more than the ten rows shown but gets the same ten back. The list goes
    // from 11 to 10 when the more row is taken away, and to 11 again when a new one is added.
    frame();
    answer("worldboss_gettoprank", ranks(1, 10));
    EXPECT_EQ(screen->getList()->childrenCount(), 11);
    EXPECT_TRUE(shows(screen->getList()->childAtLast(), "More"));

    // An empty array ends paging; an error leaves the list without its more row, scrolling again.
    for (const auto& [data, error] : {std::pair<std::string, std::string>{"[]", ""}, {"{}", "7"}}) {
        // A new screen for each reply, because the first leaves a list without a more row to tap.
        SceneHellBossRanking* fresh = enterMode(2);
        answer("worldboss_gettoprank", ranks(1, 5));
        fresh->cbMoreTop(nullptr);
        frame();
        answer("worldboss_gettoprank", data, error);
        // Five rows remain: those already shown are kept in both cases, and only the more row is
        // gone.
        EXPECT_EQ(fresh->getList()->childrenCount(), 5) << error;
        EXPECT_FALSE(shows(fresh->getList(), "More")) << error;
        EXPECT_TRUE(fresh->getList()->getScrollState()) << error;
    }
}

TEST_F(HellBossRankingTest, OneHundredRecordsEndTheTopList) {
    SceneHellBossRanking* screen = enterMode(0);
    answer("worldboss_gettoprank", ranks(1, 5));
    screen->cbMoreTop(nullptr);
    frame();
    answer("worldboss_gettoprank", ranks(1, 100));
    // The count is exactly 100 with no more row on top, although the reply was longer than the ten
    // ranks asked for: the number of records received decides, not the number requested.
    EXPECT_EQ(screen->getList()->childrenCount(), 100);
    EXPECT_FALSE(shows(screen->getList()->childAtLast(), "More"));
}

// The neighbourhood scrolls the player's row to the list's top; the list is clipped to its own box, so
// the rows above it do not draw over the header; the place is stored as the kind's rank.
TEST_F(HellBossRankingTest, TheOwnRowIsScrolledToTheTopMarkedAndStored) {
    for (const int mode : {1, 3}) {
        // Both places start at 0, so the checks at the end can tell the one that was written from
        // the one left alone.
        WorldBossResult::inst().damageRank = WorldBossResult::inst().blockRank = 0;
        SceneHellBossRanking* screen = enterMode(mode);
        // The rows are ranks 31 to 40 and the player has 35, so the own row is at index 35 - 31 =
        // 4.
        answer("worldboss_getmyrank", ranks(31, 10, 35));
        vu::TableView* list = screen->getList();
        vu::TableNode* own = list->childAtIndex(4);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(shows(own, "Me"));
        EXPECT_FALSE(shows(list->childAtIndex(3), "Me"));
        // Heights count upwards from the list's lower edge, so the row's position plus its height
        // is its upper edge, which must meet the list's. Half a point is allowed for rounding.
        EXPECT_NEAR(own->getPositionY() + own->getContentSize().height, list->getContentSize().height, 0.5f)
            << mode;
        auto* clip = dynamic_cast<g2d::ClippingNode*>(list->getParent());
        ASSERT_NE(clip, nullptr);
        // The region starts and ends with the list itself; a taller one would let the four rows
        // above the player's show over the header.
        EXPECT_EQ(clip->getClippingRegion().origin.y, list->getPositionY());
        EXPECT_EQ(clip->getClippingRegion().size.height, list->getContentSize().height);
        // Mode 1 stores the damage rank and mode 3 the block rank; the other one must stay 0.
        EXPECT_EQ(mode == 1 ? WorldBossResult::inst().damageRank : WorldBossResult::inst().blockRank, 35);
        EXPECT_EQ(mode == 1 ? WorldBossResult::inst().blockRank : WorldBossResult::inst().damageRank, 0);
    }
}

TEST_F(HellBossRankingTest, TabsRebuildInTheirModeWhichOutlivesTheVisitButNotDuringTheTutorial) {
    SceneHellBossRanking* screen = enterMode(2);
    answer("worldboss_gettoprank", ranks(1, 5));
    screen->cbTabBlockMine(nullptr);
    // The tab replaces the whole scene instead of refilling the list, so a few frames pass before
    // the new screen is looked up.
    frame(3);
    auto* mine = dynamic_cast<SceneHellBossRanking*>(runningScreen());
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, screen);
    EXPECT_EQ(SceneHellBossRanking::mode, 3);
    EXPECT_EQ(field(lastCall("worldboss_getmyrank").body, "xnelakstp_rankjong"), "1");
    // Entered without enterMode, so that the mode is whatever the last tab left behind.
    auto* again = dynamic_cast<SceneHellBossRanking*>(enter(SceneHellBossRanking::scene()));
    EXPECT_EQ(SceneHellBossRanking::mode, 3);
    KRV::SceneTuto::saveIndexTutorial = 2;
    // Goes through all four tabs, including the one of the current mode: during the tutorial none
    // may build a new screen, not even for the same mode.
    for (auto tab : {&SceneHellBossRanking::cbTabDamageTop, &SceneHellBossRanking::cbTabDamageMine,
                     &SceneHellBossRanking::cbTabBlockTop, &SceneHellBossRanking::cbTabBlockMine}) {
        (again->*tab)(nullptr);
        frame();
        EXPECT_EQ(runningScreen(), again);
        EXPECT_EQ(SceneHellBossRanking::mode, 3);
    }
}

TEST_F(HellBossRankingTest, CloseReturnsToTheOpenerAndForgetsIt) {
    using KRV::WorldBossPages::openerPage;
    // Only the pages known as openers are returned by name. An empty name or another page, such as
    // SceneHellGateReward, falls back to SceneHellGate, so closing has a page to go to for these
    // names as well.
    EXPECT_STREQ(openerPage("SceneHellGateOpen"), "SceneHellGateOpen");
    EXPECT_STREQ(openerPage("SceneHellBossResult"), "SceneHellBossResult");
    EXPECT_STREQ(openerPage(""), "SceneHellGate");
    EXPECT_STREQ(openerPage("SceneHellGateReward"), "SceneHellGate");
    SceneHellBossRanking* screen = enterMode(0);
    // The opener is set after the screen is entered, which is enough because cbBack reads it only
    // on closing.
    SceneHellBossRanking::m_preSceneStr = "SceneHellBossResult";
    screen->cbBack(nullptr);
    frame(2);
    EXPECT_NE(dynamic_cast<KRV::SceneHellBossResult*>(runningScreen()), nullptr);
    // The name is cleared once used; a later visit that sets no opener then closes to
    // SceneHellGate and not to an old result page.
    EXPECT_TRUE(SceneHellBossRanking::m_preSceneStr.empty());
}

}  // namespace
}  // namespace hellgatetest
