/*
 * Checks the drawing and text helpers of the battle reward screen and the countdown arithmetic,
 * without entering the scene. Most cases are tables that pin both sides of a boundary. The drawing
 * cases put an item into an empty node and read back its labels, child count and the returned end
 * point, which tells a caller where the next item may start.
 */
#include <gtest/gtest.h>

#include "data/model/BattleRecords.h"
#include "scenes/battle/BattleCountdown.h"
#include "scenes/battle/SceneBattleReward.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"

namespace battletest {
namespace {

using KRV::SceneBattleReward;

// Adds nothing to the lobby fixture; the separate name groups these tests into a suite of their
// own.
class BattleRewardDrawTest : public BattleLobbyFixture {};

TEST_F(BattleRewardDrawTest, RewardCardGradesCoverCodesOneToFortyOneOnly) {
    // The codes sit at the edges where the text changes, such as 4 to 5 and 24 to 25. 0, 42 and -1
    // lie outside the range and must give an empty text.
    const std::pair<int, std::string> cases[] = {
        {0, ""},         {1, "N"},         {4, "N+++"},       {5, "R"},
        {9, "R"},        {12, "R+++"},     {13, "SR 5star"},  {24, "SR+++ 7star"},
        {25, "HN"},      {26, "Hell1"},    {28, "Hell3"},     {32, "Pick SR"},
        {33, "Pick UR"}, {34, "UR 7star"}, {39, "UR+ 9star"}, {41, "Any"},
        {42, ""},        {-1, ""}};
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(SceneBattleReward::getRewardCard(code), expected) << code;
}

TEST_F(BattleRewardDrawTest, DrawItemShowsThePictureKindsAsNumbersAndAdvancesPastTheText) {
    // The frames have to be registered before drawing, because the picture rows expect a sprite
    // beside the label.
    addFrame("icon_small_battlecoin.png", 16, 16);
    addFrame("icon_small_syntheticstone_green.png", 16, 16);
    struct Case {
        int kind;
        int value;
        std::string text;
        bool picture;
    };
    // For kind 12 the value is a grade code, so 25 reads "HN" as in getRewardCard. The last two
    // rows yield no text.
    const Case cases[] = {{24, 300, "300", true}, {28, 2, "2", true}, {4, 3, "Emblem x3", false},
                          {12, 25, "HN", false},  {19, 5, "", false}, {2, 99999, "", false}};
    for (const Case& c : cases) {
        g2d::Node* row = g2d::Node::create();
        const g2d::Point end = SceneBattleReward::drawItem(row, c.kind, c.value, "", g2d::Point(10, 9), 45);
        const std::vector<std::string> shown = texts(row);
        // An item without text still adds its one, empty label.
        ASSERT_EQ(shown.size(), 1u) << c.kind;
        EXPECT_EQ(shown[0], c.text) << c.kind;
        EXPECT_EQ(row->getChildrenCount(), c.picture ? 2 : 1) << c.kind;
        auto* label = findLabel(row, c.text);
        // The item starts at x 10: the text begins 5 further on, or 15 further on when a picture
        // stands before it.
        const float start = c.picture ? 25 : 15;
        // The returned x is the right edge of the label as scaled, so a squeezed text does not
        // leave a gap before the next item.
        EXPECT_FLOAT_EQ(end.x, start + label->getContentSize().width * label->getScaleX()) << c.kind;
        EXPECT_FLOAT_EQ(end.y, 9);
    }
}

TEST_F(BattleRewardDrawTest, DrawItemPutsThePrefixFirstAndSqueezesLongTexts) {
    // Replaces the short emblem text, which would fit without squeezing; it must be loaded before
    // drawItem reads it.
    vu::Localization::instance()->loadLocalizationText(
        R"({"HELLGATE": {"HELLGATE_REWARD_EMBLEM": {"EN": "A very long emblem reward text %d"}}})");
    g2d::Node* row = g2d::Node::create();
    SceneBattleReward::drawItem(row, 4, 1, "+", g2d::Point(0, 0), 45);
    ASSERT_EQ(texts(row), (std::vector<std::string>{"+", "A very long emblem reward text 1"}));
    g2d::LabelTTF* label = findLabel(row, "A very long emblem reward text 1");
    // Only the width is scaled, down to the limit of 45 passed in; the height keeps its scale of
    // 1.
    EXPECT_FLOAT_EQ(label->getContentSize().width * label->getScaleX(), 45);
    EXPECT_FLOAT_EQ(label->getScaleY(), 1);
}

TEST_F(BattleRewardDrawTest, SkippedRewardsAndBandLabels) {
    // Kinds 0 and 13 are skipped although they carry a value. Kind 12 is skipped at 42, just past
    // the last grade code, and kind 1 at 0.
    EXPECT_TRUE(SceneBattleReward::isSkippedReward(0, 5));
    EXPECT_TRUE(SceneBattleReward::isSkippedReward(13, 5));
    EXPECT_TRUE(SceneBattleReward::isSkippedReward(12, 42));
    EXPECT_TRUE(SceneBattleReward::isSkippedReward(1, 0));
    EXPECT_FALSE(SceneBattleReward::isSkippedReward(12, 41));
    EXPECT_FALSE(SceneBattleReward::isSkippedReward(1, 7));

    BattleRewardNode band;
    band.type = 1;
    band.startRank = 4;
    band.rank = 10;
    EXPECT_EQ(SceneBattleReward::bandLabel(band, 2), "Rank 4~10");
    // At index 0 the label names the end rank alone, although the band begins at 4. A band whose
    // start and end are equal also shows a single rank.
    EXPECT_EQ(SceneBattleReward::bandLabel(band, 0), "Rank 10");
    band.startRank = 1;
    band.rank = 1;
    EXPECT_EQ(SceneBattleReward::bandLabel(band, 3), "Rank 1");
    band.type = 2;
    band.rank = 5;
    EXPECT_EQ(SceneBattleReward::bandLabel(band, 1), "Top 5%");
    band.type = 3;
    EXPECT_EQ(SceneBattleReward::bandLabel(band, 1), "Join 5");
    band.type = 9;
    EXPECT_EQ(SceneBattleReward::bandLabel(band, 1), "");
}

// One second is taken off days, hours, minutes and seconds in place. From 1 day the borrow runs
// through each field and leaves 0 days 23:59:59, while a clock at zero stays there.
TEST_F(BattleRewardDrawTest, CountdownBorrowsAndStopsAtZero) {
    struct Case {
        std::array<int, 4> before;
        std::array<int, 4> after;
    };
    // The last row is a time one second below zero; a negative day resets all four fields.
    const Case cases[] = {{{1, 0, 0, 0}, {0, 23, 59, 59}}, {{0, 0, 5, 0}, {0, 0, 4, 59}},
                          {{0, 1, 0, 0}, {0, 0, 59, 59}},  {{0, 0, 0, 1}, {0, 0, 0, 0}},
                          {{0, 0, 0, 0}, {0, 0, 0, 0}},    {{-1, 23, 59, 59}, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        std::array<int, 4> t = c.before;
        KRV::BattleCountdown::tickSecond(t[0], t[1], t[2], t[3]);
        EXPECT_EQ(t, c.after) << c.before[0] << " " << c.before[1] << " " << c.before[2] << " "
                              << c.before[3];
    }
    EXPECT_EQ(KRV::BattleCountdown::clockText(0, 4, 59), "00:04:59");
    // The day is written without padding, the other fields with two digits.
    EXPECT_EQ(KRV::BattleCountdown::dayClockText(0, 23, 59, 59), "0d:23:59:59");
}

}  // namespace
}  // namespace battletest
