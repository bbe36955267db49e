/*
 * Checks the row builder that three ranking boards share, together with the helpers around it that
 * find the player's row, scroll to it and handle the "more" row. Rows are built straight into a
 * table view from records and a board's look, without running a ranking scene. The drawn boxes are
 * then measured relative to the row, using background and digit pictures of known size. The own
 * row is recognised by comparing a record's code with the account's, which is "ME" here.
 */
#include <gtest/gtest.h>

#include "platform/engine/system/FileUtils.h"
#include "scenes/battle/SceneBattleRanking.h"
#include "scenes/events/SceneHellBossRanking.h"
#include "scenes/social/RankingList.h"
#include "scenes/social/SceneRanking.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "tests/platform/engine/texture/TestPictures.h"
#include "tests/support/DrawnBox.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace battletest {
namespace {

namespace RankingList = KRV::RankingList;

// These sizes are given to the generated pictures in SetUp, so the expected places can be worked
// out from them. The digit strip is 110 wide, which makes ten glyphs of 11.
constexpr float kBackgroundHeight = 40;
constexpr float kPictureWidth = 30;
constexpr float kGlyphWidth = 11;

// A ranked record; the player's own when its code is "ME".
RankingInfoModel record(int ranking, const std::string& code) {
    // The score has five digits so that boards with and without a thousands separator can be told
    // apart.
    RankingInfoModel row;
    row.nick = "Nick";
    row.frCode = code;
    row.level = 10;
    row.ranking = ranking;
    row.rp = 12345;
    return row;
}

// Where a node is drawn, from the row's bottom-left corner.
g2d::Rect boxInRow(const g2d::Node* row, const g2d::Node* node) {
    // Taking the row's own world origin off the drawn box makes the result independent of where
    // the list has placed or scrolled the row.
    const g2d::Rect box = krvtest::drawnBox(node);
    const g2d::Vec2 origin = row->convertToWorldSpace(g2d::Vec2());
    return g2d::Rect(box.origin.x - origin.x, box.origin.y - origin.y, box.size.width, box.size.height);
}

class RankingListTest : public BattleLobbyFixture {
  protected:
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(
            R"({"RANKING": {"MYRANK": {"EN": "Me"}, "BTN_MORE": {"EN": "More"}}, "CARD": {"VIEW": {"EN": "View"}},
                "COMMON": {"LEVEL_NUM": {"EN": "Lv.%d"}}})");
        // The background's height decides the height of a row unless the board sets a larger
        // minimum.
        addFrame("rank_bg_0.png", 320, static_cast<int>(kBackgroundHeight));
        addFrame("rank.png", static_cast<int>(kPictureWidth), 14);
        // The digits are read from a real picture file, so it is written to the temporary folder
        // and that folder is added to the search path before a row is built.
        g2d::testing::writeSolidPng(pictures_, "mediumnum_w.png", 110, 14);
        g2d::FileUtils::getInstance()->addSearchPath(pictures_.path(), true);
        list_ = newList();
    }
    static vu::TableView* newList() {
        vu::TableView* list = vu::TableView::create();
        list->initWithSize(g2d::Size(320, 400));
        return list;
    }

    // Holds the generated digit strip for the length of one test.
    krvtest::TempFolder pictures_;
    vu::TableView* list_ = nullptr;
};

// The three boards draw one row builder differently: where the place hangs and in which order, where
// the own mark sits, the nick's colour, the score's separators and unit, the least row height.
TEST_F(RankingListTest, EachBoardsRowsDrawAsThatBoardPlacesThem) {
    // One board's expected drawing. Distances from the top and the right are turned into the row's
    // own coordinates, whose y grows upwards, when they are compared below.
    struct Case {
        const char* board;
        RankingList::RowLook look;
        float rowHeight;
        g2d::Point placeTopLeft;  // from the row's top-left corner, y downwards
        bool pictureFirst;
        float partGap;
        float markFromRight;
        float markFromTop;  // to the mark's top, or to its middle when `markByMiddle`
        bool markByMiddle;
        g2d::Color3B nick;
        const char* score;
        const char* unit;
    };
    const g2d::Color3B orange(255, 174, 32);
    const g2d::Color3B white(255, 255, 255);
    // The rank line of the centred places is 12 below the top, so a 14-high part reaches 5 below it.
    // clang-format off
    const Case cases[] = {
        {"ranking, English", KRV::SceneRanking::rowLook(0), 40, {8, 5}, true, 2, 5, 5, false, orange, "12345", "RP"},
        {"ranking, Spanish", KRV::SceneRanking::rowLook(5), 40, {8, 5}, false, 2, 5, 5, false, orange, "12345", "PR"},
        {"boss damage", KRV::SceneHellBossRanking::rowLook(false), 40, {5, 3}, false, 0, 5, 5, false, orange, "12,345",
         "DP"},
        {"boss blocks", KRV::SceneHellBossRanking::rowLook(true), 40, {5, 3}, false, 0, 5, 5, false, orange, "12,345",
         "HIT"},
        {"battle", KRV::SceneBattleRanking::rowLook(), 60, {8, 5}, false, 2, 8, 10, true, white, "12,345", "BP"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new list for each board leaves just one row in it, so nothing from the previous case
        // can be found by the label searches.
        list_ = newList();
        vu::TableNode* row = RankingList::addRow(list_, record(7, "ME"), 3, c.look, nullptr, nullptr);
        ASSERT_NE(row, nullptr) << c.board;
        // The battle board asks for at least 60, more than the background's 40; the other boards
        // take the background's height.
        EXPECT_EQ(row->getContentSize().height, c.rowHeight) << c.board;
        const float top = c.rowHeight;

        g2d::Node* place = row->getChildByTag(RankingList::kPlaceTag);
        ASSERT_NE(place, nullptr) << c.board;
        ASSERT_EQ(place->getChildren().size(), 2u) << c.board;
        // The children are in drawing order from left to right, so which of them is the picture
        // tells the order of the place. In the English ranking the picture spans 8 to 38 and,
        // after a gap of 2, the digit 40 to 51. In the Spanish one the digit spans 8 to 19 and the
        // picture 21 to 51.
        const g2d::Rect first = boxInRow(row, place->getChildren()[0]);
        const g2d::Rect second = boxInRow(row, place->getChildren()[1]);
        EXPECT_NEAR(first.getMinX(), c.placeTopLeft.x, 0.5f) << c.board;
        // The taller of the two parts sets the top edge: in a 40-high row with an offset of 5 it
        // lies at 35.
        EXPECT_NEAR(std::max(first.getMaxY(), second.getMaxY()), top - c.placeTopLeft.y, 0.5f) << c.board;
        EXPECT_NEAR(second.getMinX(), first.getMaxX() + c.partGap, 0.5f) << c.board;
        EXPECT_NEAR((c.pictureFirst ? first : second).size.width, kPictureWidth, 0.5f) << c.board;
        // Rank 7 has a single digit, so this part is exactly one glyph wide.
        EXPECT_NEAR((c.pictureFirst ? second : first).size.width, kGlyphWidth, 0.5f) << c.board;

        g2d::LabelTTF* mark = findLabel(row, "Me");
        ASSERT_NE(mark, nullptr) << c.board;
        const g2d::Rect markBox = boxInRow(row, mark);
        // With 5 from the right the mark ends at 315, on the battle board with 8 at 312. There its
        // middle, not its top, lies 10 below the row's top, at 60 - 10 = 50.
        EXPECT_NEAR(markBox.getMaxX(), 320 - c.markFromRight, 0.5f) << c.board;
        EXPECT_NEAR(c.markByMiddle ? markBox.getMidY() : markBox.getMaxY(), top - c.markFromTop, 0.5f)
            << c.board;

        g2d::LabelTTF* nick = findLabel(row, "Nick");
        ASSERT_NE(nick, nullptr) << c.board;
        EXPECT_EQ(nick->getColor(), c.nick) << c.board;
        g2d::LabelTTF* level = findLabel(row, "Lv.10");
        ASSERT_NE(level, nullptr) << c.board;
        // Level and nick hang from the same top line, with the nick 5 to the right of the level,
        // so it moves along when the level text gets wider.
        EXPECT_NEAR(boxInRow(row, nick).getMaxY(), boxInRow(row, level).getMaxY(), 0.5f) << c.board;
        EXPECT_NEAR(boxInRow(row, nick).getMinX(), boxInRow(row, level).getMaxX() + 5, 0.5f) << c.board;
        g2d::LabelTTF* score = findLabel(row, c.score);
        g2d::LabelTTF* unit = findLabel(row, c.unit);
        ASSERT_NE(score, nullptr) << c.board;
        ASSERT_NE(unit, nullptr) << c.board;
        EXPECT_NEAR(boxInRow(row, unit).getMinX(), boxInRow(row, score).getMaxX() + 5, 0.5f) << c.board;
        EXPECT_FALSE(krvtest::overlap(boxInRow(row, level), boxInRow(row, score))) << c.board;

        vu::Button* view = buttonWith(row, "View");
        ASSERT_NE(view, nullptr) << c.board;
        // The button carries the index passed to addRow, which is how its callback can find the
        // record again.
        EXPECT_EQ(view->getTag(), 3) << c.board;
        EXPECT_TRUE(krvtest::within(boxInRow(row, view), g2d::Rect(0, 0, 320, top))) << c.board;
    }
}

TEST_F(RankingListTest, OnlyTheOwnRowIsMarkedAndScrolledTo) {
    std::vector<RankingInfoModel> rows;
    // Rank 9 is the player's and sits at index 8, as ranks start at 1 and indexes at 0.
    for (int rank = 1; rank <= 12; ++rank) rows.push_back(record(rank, rank == 9 ? "ME" : "P"));
    for (std::size_t i = 0; i < rows.size(); ++i)
        RankingList::addRow(list_, rows[i], static_cast<int>(i), KRV::SceneBattleRanking::rowLook(), nullptr,
                            nullptr);
    EXPECT_EQ(RankingList::ownRowIndex(rows), 8);
    EXPECT_EQ(findLabel(list_->childAtIndex(7), "Me"), nullptr);
    RankingList::scrollToOwnRow(list_, rows, true);
    const vu::TableNode* own = list_->childAtIndex(8);
    // A row's position is its bottom edge, so position plus height is its top edge, which must
    // meet the top of the visible list.
    EXPECT_NEAR(own->getPositionY() + own->getContentSize().height, list_->getContentSize().height, 0.5f);

    // No own row: an empty code is never the player's, and the list is left where it stands.
    AccountModel::inst().frCode = "";
    // The account's code is empty at this point and so is the first record's. A plain comparison
    // would call them equal, so the empty code has to be ruled out separately.
    std::vector<RankingInfoModel> strangers = {record(1, ""), record(2, "P")};
    EXPECT_FALSE(RankingList::ownRowIndex(strangers).has_value());
    EXPECT_FALSE(RankingList::isOwnRow(strangers[0]));
}

// The "more" row goes while the next ranks are asked for; the reply's rows come only without an error
// and when it is not an empty array, and the list scrolls again either way.
TEST_F(RankingListTest, TheMoreRowAndItsReply) {
    RankingList::addRow(list_, record(1, "P"), 0, KRV::SceneBattleRanking::rowLook(), nullptr, nullptr);
    RankingList::addMoreRow(list_, nullptr, nullptr);
    ASSERT_EQ(list_->childrenCount(), 2);
    EXPECT_NE(buttonWith(list_->childAtLast(), "More"), nullptr);
    // Scrolling stays off from here until the reply, so the list cannot be moved while the rows
    // are pending.
    RankingList::takeMoreRow(list_);
    EXPECT_EQ(list_->childrenCount(), 1);
    EXPECT_FALSE(list_->getScrollState());

    Json::Value emptyArray(Json::arrayValue);
    Json::Value rows;
    // One null element is enough, because only the presence of rows is judged here and their
    // content is not read.
    rows["ranklist"].append(Json::Value());
    const struct {
        const char* error;
        Json::Value data;
        bool came;
    } replies[] = {{"", rows, true}, {"", emptyArray, false}, {"7", rows, false}, {"", Json::Value(), true}};
    // A null value with no error counts as rows having come; only a real empty array means there
    // are no more. An error wins over the data, as the reply "7" shows.
    for (const auto& reply : replies) {
        // Switched off again for each reply, so that the check below sees moreRowsCame itself turn
        // it on.
        list_->setScrollState(false);
        EXPECT_EQ(RankingList::moreRowsCame(list_, reply.error, reply.data), reply.came) << reply.error;
        EXPECT_TRUE(list_->getScrollState());
    }
}

}  // namespace
}  // namespace battletest
