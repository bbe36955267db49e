/*
 * Checks the page that lists a hell boss's rewards, first through its static helpers for grouping,
 * place text and reward text, then through the rows of the page itself. Bands written as short
 * number lists become either models, by way of entry(), for the helpers, or JSON, by way of
 * reply(), for the page. The scene's table id and the name of the scene to return to are static
 * and outlive a page, so openWith() sets the id before entering. Rows are read some frames after
 * the reply, since the page does not draw on delivery.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/SceneHellGateReward.h"
#include "tests/Classes/scenes/events/HellGateOpenFixture.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace hellgatetest {
namespace {

using KRV::SceneHellBossReward;

// SetUp merges these into the inherited texts. The placeholders are part of the checks: "Top %s%%"
// with 50 comes out as "Top 50%".
constexpr const char* kRewardTexts = R"({
    "HELLGATE": {"HELLBOSS_DES_5": {"EN": "Boss tab"}, "HELLBOSS_DES_6": {"EN": "Gate tab"},
                 "HELL_REWARD_CHECK": {"EN": "Check"}, "HELLBOSS_REWARD_DES_1": {"EN": "Damage bands"},
                 "HELLBOSS_REWARD_DES_2": {"EN": "Block bands"}, "HELLBOSS_REWARD_1": {"EN": "Rank %s"},
                 "HELLBOSS_REWARD_2": {"EN": "Top %s%%"}, "HELLBOSS_REWARD_3": {"EN": "Join %s"}},
    "BATTLE": {"ATK": {"EN": "Atk"}, "HP": {"EN": "HP"}},
    "POPUP_BATTLE": {"CLOSE": {"EN": "Close"}}})";

// The tests fill this by position, so the field order matters. {1, 1, 3, 20, 3, 500, 6, 2} is
// ranking kind 1, place type 1, rank 3, 20 gems, then reward 3 with 500, or as the alternative
// reward 6 with 2.
struct Band {
    int rankType, type, rank, gem, reward, rewardNum, luckyType, luckyNum;
};

// Must carry over the same fields as reply(), or the helper tests and the page tests would judge
// different bands.
WorldBossRewardNodeModel entry(const Band& b) {
    WorldBossRewardNodeModel e;
    e.rank_type = b.rankType;
    e.type = b.type;
    e.rank = b.rank;
    e.gem = b.gem;
    e.reward = b.reward;
    e.reward_num = b.rewardNum;
    e.lucky_type = b.luckyType;
    e.lucky_num = b.luckyNum;
    return e;
}

std::vector<WorldBossRewardNodeModel> entries(std::initializer_list<Band> bands) {
    std::vector<WorldBossRewardNodeModel> out;
    for (const Band& b : bands) out.push_back(entry(b));
    return out;
}

// Writes the bands in the order given, with a comma before each one but the first. No bands give
// an empty list array.
std::string reply(std::initializer_list<Band> bands) {
    std::string list;
    for (const Band& b : bands)
        list += (list.empty() ? "" : ",") + std::string(R"({"rank_type":)") + std::to_string(b.rankType) +
                R"(,"type":)" + std::to_string(b.type) + R"(,"rank":)" + std::to_string(b.rank) +
                R"(,"gem":)" + std::to_string(b.gem) + R"(,"reward":)" + std::to_string(b.reward) +
                R"(,"reward_num":)" + std::to_string(b.rewardNum) + R"(,"lucky_type":)" +
                std::to_string(b.luckyType) + R"(,"lucky_num":)" + std::to_string(b.luckyNum) + "}";
    return R"({"list":[)" + list + "]}";
}

class HellBossRewardTest : public HellGateOpenFixture {
  protected:
    void SetUp() override {
        HellGateOpenFixture::SetUp();
        // Merging goes key by key because the text sets share groups such as HELLGATE; assigning a
        // whole group would drop the keys already there. On a duplicate key the set merged last
        // wins.
        Json::Value merged = parsed(kTexts);
        for (const char* extra : {kOpenTexts, kRewardTexts}) {
            const Json::Value more = parsed(extra);
            for (const std::string& group : more.getMemberNames())
                for (const std::string& key : more[group].getMemberNames())
                    merged[group][key] = more[group][key];
        }
        vu::Localization::instance()->loadLocalizationText(Json::FastWriter().write(merged));
        KRV::MasterTables& tables = KRV::GameData::getInstance()->getMasterTables();
        // For reward 1 the reward number is a card id and for reward 2 an item id, so the bands
        // below refer to these rows. The items cover attack with health, health alone and neither.
        tables.loadCards(parsed(R"({"CARDS": [{"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2,
                                               "NAME_EN": "Squire"}]})"),
                         "EN");
        tables.loadItems(parsed(R"({"ITEMS": [{"ITEM_ID": 3, "ATK": 40, "HP": 90, "NAME_EN": "Sword"},
                                               {"ITEM_ID": 4, "ATK": 0, "HP": 120, "NAME_EN": "Shield"},
                                               {"ITEM_ID": 5, "ATK": 0, "HP": 0, "NAME_EN": "Charm"}]})"),
                         "EN");
        for (const char* name : {"topic_tab1d2.png", "topic_tab1d2_selected.png"}) addFrame(name, 128, 30);
        addFrame("topic_sub.png", 300, 36);
        for (const char* name : {"box_rank_1.png", "box_rank_4.png"}) addFrame(name, 300, 16);
    }
    SceneHellBossReward* openWith(const std::string& data, const std::string& error = "") {
        // Set before the scene is created, because the request sent on the first frame carries it
        // as the boss table id.
        SceneHellBossReward::tableID = 4;
        auto* page = dynamic_cast<SceneHellBossReward*>(enter(SceneHellBossReward::scene()));
        frame();
        // The data goes in unquoted as JSON, while the error is put between quotes. Three frames
        // follow since the rows appear on a frame after the reply.
        deliver(lastCall("worldboss_getrewardlist").id,
                R"({"error":")" + error + R"(","data":)" + data + "}");
        frame(3);
        return page;
    }
    static std::vector<float> rowHeights(vu::TableView* list) {
        std::vector<float> heights;
        for (int i = 0; i < list->childrenCount(); ++i)
            heights.push_back(list->childAtIndex(i)->getContentSize().height);
        return heights;
    }
};

TEST_F(HellBossRewardTest, BandsGroupByRankingKindAndSizeByTheirOwnEntries) {
    struct Case {
        // The ranking kind of each entry, in list order; the other fields do not matter for
        // grouping.
        std::vector<int> kinds;
        std::vector<std::pair<int, std::size_t>> groups;  // kind, entry count
    };
    const Case cases[] = {{{1, 1, 2}, {{1, 2}, {2, 1}}},
                          {{1, 3}, {{1, 1}, {3, 1}}},  // a skipped kind still sizes its group by itself
                          {{2, 2, 2}, {{2, 3}}},
                          {{}, {}}};
    for (const Case& c : cases) {
        std::vector<WorldBossRewardNodeModel> list;
        for (int kind : c.kinds) list.push_back(entry({kind, 1, 1, 0, 0, 0, 0, 0}));
        const auto groups = SceneHellBossReward::groupBands(list);
        ASSERT_EQ(groups.size(), c.groups.size());
        // Running start of the next expected group. For kinds 1, 1, 2 the first group starts at 0
        // with two entries and the second at 2 with one.
        std::size_t first = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            EXPECT_EQ(groups[g].kind, c.groups[g].first);
            EXPECT_EQ(groups[g].first, first);
            EXPECT_EQ(groups[g].count, c.groups[g].second);
            EXPECT_GT(SceneHellBossReward::groupHeight(groups[g].count), 0);
            first += groups[g].count;
        }
    }
    EXPECT_EQ(SceneHellBossReward::groupHeight(1), 13);
    // Each entry after the first adds 18 points to the 13 of a single line, so four entries take
    // 67.
    EXPECT_EQ(SceneHellBossReward::groupHeight(4), 18 * 3 + 13);
}

TEST_F(HellBossRewardTest, PlacesAreWrittenByTypeAndRestartInEveryGroup) {
    // A type 1 band runs from one past the previous rank in its group to its own rank: 3 after 1
    // reads "2~3", and 10 after 3 reads "4~10". The second group opens with rank 4 and reads plain
    // "Rank 4", as nothing before it in that group counts. Type 7 has no wording and gives an
    // empty text.
    const auto list = entries({{1, 1, 1, 0, 0, 0, 0, 0},
                               {1, 1, 3, 0, 0, 0, 0, 0},
                               {1, 1, 10, 0, 0, 0, 0, 0},
                               {1, 2, 50, 0, 0, 0, 0, 0},
                               {2, 1, 4, 0, 0, 0, 0, 0},
                               {2, 1, 9, 0, 0, 0, 0, 0},
                               {2, 3, 60, 0, 0, 0, 0, 0},
                               {2, 7, 80, 0, 0, 0, 0, 0}});
    const auto groups = SceneHellBossReward::groupBands(list);
    ASSERT_EQ(groups.size(), 2u);
    const char* expected[] = {"Rank 1", "Rank 2~3", "Rank 4~10", "Top 50%",
                              "Rank 4", "Rank 5~9", "Join 60",   ""};
    // The first four entries belong to group 0 and the rest to group 1. The index passed on counts
    // through the whole list, not within the group.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(SceneHellBossReward::placeText(list, groups[i < 4 ? 0 : 1], i), expected[i]) << i;
}

TEST_F(HellBossRewardTest, ARewardLineShowsTheRewardItsChoiceAndItemStrengths) {
    struct Case {
        Band band;
        const char* line;
    };
    // Sword has both strengths but shows just its attack, Shield falls back to health, and Charm
    // has neither, so it gets no brackets. If one half of a choice can't be named, the whole line
    // stays empty, even though "Gold 500" alone would be valid.
    const Case cases[] = {
        {{1, 1, 1, 0, 3, 500, 0, 0}, "Gold 500"},
        {{1, 1, 1, 0, 3, 500, 6, 2}, "Gold 500 or Wine 2"},
        {{1, 1, 1, 0, 2, 3, 0, 0}, "Sword(Atk 40)"},
        {{1, 1, 1, 0, 2, 4, 0, 0}, "Shield(HP 120)"},
        {{1, 1, 1, 0, 2, 5, 0, 0}, "Charm"},
        {{1, 1, 1, 0, 1, 1, 0, 0}, "Squire"},
        {{1, 1, 1, 0, 3, 500, 13, 1}, ""},  // the choice's other half is no reward
        {{1, 1, 1, 0, 3, 500, 12, 42}, ""},
        {{1, 1, 1, 0, 1, 0, 0, 0}, ""},  // a card prize without a card
        {{1, 1, 1, 0, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneHellBossReward::rewardLine(entry(c.band)), c.line) << c.line;
}

TEST_F(HellBossRewardTest, ThePageDrawsTheNextFrameWithItsRowsInOrder) {
    // Opened by hand, not with openWith(), to look at the page between the delivery and the next
    // frame. answer() would not do either, as it runs frames itself.
    SceneHellBossReward::tableID = 4;
    auto* page = dynamic_cast<SceneHellBossReward*>(enter(SceneHellBossReward::scene()));
    frame();
    EXPECT_NE(lastCall("worldboss_getrewardlist").body.find("xnelakstp_boss_tableid=4"), std::string::npos);
    deliver(lastCall("worldboss_getrewardlist").id,
            R"({"error":"","data":)" +
                reply({{1, 1, 1, 0, 1, 1, 0, 0}, {1, 1, 3, 20, 3, 500, 6, 2}, {2, 2, 10, 5, 6, 1, 0, 0}}) +
                "}");
    EXPECT_EQ(page->getList()->childrenCount(), 0) << "drawn on the frame after the reply";
    frame(3);
    vu::TableView* list = page->getList();
    // Tabs, the card preview, the check line, a header and a row per group, the close row.
    const std::vector<float> heights = rowHeights(list);
    // The damage group has two bands, hence 18 + 13, and the block group one, hence 13. The second
    // header is 14 points taller than the first.
    const std::vector<float> expected = {20, 200, 20, 36, 18 + 13, 36 + 14, 13, 60};
    EXPECT_EQ(heights, expected);
    EXPECT_TRUE(shows(list->childAtIndex(0), "Boss tab"));
    EXPECT_TRUE(shows(list->childAtIndex(0), "Gate tab"));
    EXPECT_TRUE(shows(list->childAtIndex(1), "Squire"));
    EXPECT_TRUE(shows(list->childAtIndex(3), "Damage bands"));
    EXPECT_TRUE(shows(list->childAtIndex(5), "Block bands"));
    g2d::Node* first = list->childAtIndex(4);
    // The "0" is the gem amount of the first band, which is written out even when there are no
    // gems.
    for (const char* text : {"Rank 1", "0", "Squire", "Rank 2~3", "20", "Gold 500 or Wine 2"})
        EXPECT_TRUE(shows(first, text)) << text;
    // The first line reads at the top of its group row.
    EXPECT_GT(findLabel(first, "Rank 1")->getPositionY(), findLabel(first, "Rank 2~3")->getPositionY());
    EXPECT_TRUE(shows(list->childAtIndex(6), "Top 10%"));
    EXPECT_NE(buttonWith(list->childAtIndex(7), "Close"), nullptr);

    // No card first prize: a spacer instead of the preview.
    page = openWith(reply({{1, 1, 1, 10, 3, 500, 0, 0}}));
    // The first band's prize is gold, so row 1 keeps its place with a height of 15 and the rows
    // after it keep their indexes.
    EXPECT_EQ(page->getList()->childAtIndex(1)->getContentSize().height, 15);
}

TEST_F(HellBossRewardTest, AFailedAskStillLeavesTheTabAndCloseRows) {
    // Registered before the page is opened, so that its buttons are laid out with these picture
    // sizes when their top edges are measured.
    for (const char* tab : {"topic_tab1d2.png", "topic_tab1d2_selected.png"}) addSizedFrame(tab, 130, 31);
    for (const char* close : {"button_x_original.png", "button_x_original_down.png"})
        addSizedFrame(close, 32, 32);
    SceneHellBossReward* page = openWith("{}", "7");
    vu::TableView* list = page->getList();
    // Asserted because the rows at 0 and 1 are fetched right after it.
    ASSERT_EQ(list->childrenCount(), 2);
    // The gate tab and the close button stand on the screen, not above its top edge (the close row's
    // button follows right below on this empty page).
    expectHeaderButtonsOnScreen(3);
    EXPECT_TRUE(shows(list->childAtIndex(0), "Gate tab"));
    EXPECT_NE(buttonWith(list->childAtIndex(1), "Close"), nullptr);
}

TEST_F(HellBossRewardTest, TheGateTabAndCloseLeaveForTheirPages) {
    SceneHellBossReward* page = openWith(reply({{1, 1, 1, 10, 3, 500, 0, 0}}));
    // The handler is called directly and gets by without a sender.
    page->cbHellMonster(nullptr);
    frame(2);
    EXPECT_NE(dynamic_cast<KRV::SceneHellGateReward*>(runningScreen()), nullptr);
    EXPECT_EQ(KRV::SceneHellGateReward::indexHellGate, -1);
    EXPECT_EQ(SceneHellBossReward::tableID, 4) << "kept for the way back";

    page = openWith(reply({{1, 1, 1, 10, 3, 500, 0, 0}}));
    // Being static, the name has to be emptied on leaving, or a later visit would go back to a
    // scene it did not come from.
    SceneHellBossReward::m_preSceneStr = "SceneHellGateOpen";
    page->keyBackClicked();
    frame(2);
    EXPECT_NE(dynamic_cast<KRV::SceneHellGateOpen*>(runningScreen()), nullptr);
    EXPECT_TRUE(SceneHellBossReward::m_preSceneStr.empty());
}

}  // namespace
}  // namespace hellgatetest
