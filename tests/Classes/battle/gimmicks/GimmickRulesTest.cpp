/*
 * Checks the pure gimmick rules with plain numbers and no battle: cannon aim, turning and recoil,
 * pipe swaps, holy water strength and craft pictures. Larger rule sets run as tables whose failure
 * message names the inputs, and each rule is also tried with values outside its normal range.
 */
#include <gtest/gtest.h>

#include <optional>

#include "battle/Block.h"
#include "battle/GimmickRules.h"

namespace KRV {
namespace {

struct CannonCase {
    int column;
    int row;
    int direction;
    // Empty when the shot reaches no cell.
    std::optional<BoardCell> target;
};

// Columns are staggered, so sideways shots depend on column parity. Direction 1 from (2,2) keeps
// the row and hits (1,2), but from (3,1) it goes one row further, to (2,2). Directions 0 and 3
// stay in the column, 1 and 2 go to the lower column, 4 and 5 to the higher one. Even columns hold
// rows 0 to 4, odd ones 0 to 3.
TEST(GimmickRulesTest, ACannonShootsItsNeighbourInEveryDirectionAndNothingPastAnEdge) {
    const CannonCase cases[] = {
        // even column, inside
        {2, 2, 0, BoardCell{2, 3}},
        {2, 2, 1, BoardCell{1, 2}},
        {2, 2, 2, BoardCell{1, 1}},
        {2, 2, 3, BoardCell{2, 1}},
        {2, 2, 4, BoardCell{3, 1}},
        {2, 2, 5, BoardCell{3, 2}},
        // odd column, inside
        {3, 1, 0, BoardCell{3, 2}},
        {3, 1, 1, BoardCell{2, 2}},
        {3, 1, 2, BoardCell{2, 1}},
        {3, 1, 3, BoardCell{3, 0}},
        {3, 1, 4, BoardCell{4, 1}},
        {3, 1, 5, BoardCell{4, 2}},
        // edges
        {2, 4, 0, std::nullopt},  // bottom of an even column
        {3, 3, 0, std::nullopt},  // bottom of an odd column
        {0, 2, 1, std::nullopt},
        {0, 2, 2, std::nullopt},
        {6, 2, 4, std::nullopt},
        {6, 2, 5, std::nullopt},
        {2, 0, 2, std::nullopt},
        {2, 0, 3, std::nullopt},
        {2, 0, 4, std::nullopt},
        {3, 0, 3, std::nullopt},
        {2, 4, 5, std::nullopt},  // row 4 of an odd column is no cell
        {3, 0, 2, BoardCell{2, 0}},
        {3, 3, 5, BoardCell{4, 4}},
        // nonsense
        {2, 2, 6, std::nullopt},
        {2, 2, -1, std::nullopt},
        {3, 4, 3, std::nullopt},
    };
    // The last case starts at (3,4), which is no cell itself, so it has no target although (3,3)
    // would be one.
    for (const CannonCase& c : cases)
        EXPECT_EQ(GimmickRules::cannonTarget(c.column, c.row, c.direction), c.target)
            << "cannon at " << c.column << "," << c.row << " facing " << c.direction;
}

TEST(GimmickRulesTest, ACannonTurnsOneStepAndFiveComesBackToZero) {
    EXPECT_EQ(GimmickRules::nextCannonDirection(0), 1);
    EXPECT_EQ(GimmickRules::nextCannonDirection(4), 5);
    EXPECT_EQ(GimmickRules::nextCannonDirection(5), 0);
    EXPECT_EQ(GimmickRules::nextCannonDirection(17), 0);
    // Recoil goes against the shot: direction 5 aims at the next higher column, so its x is
    // negative.
    EXPECT_EQ(GimmickRules::cannonRecoil(0), g2d::Vec2(0, 7));
    EXPECT_EQ(GimmickRules::cannonRecoil(5), g2d::Vec2(-5, 5));
}

// Each of the four pairs is listed in both directions, which shows that a second pass through a
// pipe restores the block. A result of -1 means the type has no counterpart.
TEST(GimmickRulesTest, APipeSwapsAColourWithItsSkillBlockBothWays) {
    const std::pair<int, int> flips[] = {
        {Block::TYPE_RED, Block::TYPE_SWORD},
        {Block::TYPE_BLUE, Block::TYPE_POTION},
        {Block::TYPE_GREEN, Block::TYPE_ARROW},
        {Block::TYPE_YELLOW, Block::TYPE_BOMB},
        {Block::TYPE_SWORD, Block::TYPE_RED},
        {Block::TYPE_POTION, Block::TYPE_BLUE},
        {Block::TYPE_BOMB, Block::TYPE_YELLOW},
        {Block::TYPE_ARROW, Block::TYPE_GREEN},
        {Block::TYPE_RAINBOW, -1},
        {Block::TYPE_HOLYWATER, -1},
        {Block::TYPE_EMPTY, -1},
    };
    for (auto [from, to] : flips) EXPECT_EQ(GimmickRules::pipeFlip(from), to) << from;
}

// The first level gives 40 and the next two add 30 each; from level 3 on the value stays at 100,
// so no level takes more than the whole.
TEST(GimmickRulesTest, HolyWaterHitsHarderWithEveryLevel) {
    EXPECT_EQ(GimmickRules::holyWaterPercent(0), 0);
    EXPECT_EQ(GimmickRules::holyWaterPercent(1), 40);
    EXPECT_EQ(GimmickRules::holyWaterPercent(2), 70);
    EXPECT_EQ(GimmickRules::holyWaterPercent(3), 100);
    EXPECT_EQ(GimmickRules::holyWaterPercent(9), 100);
}

// EXPECT_STREQ compares characters, not pointers, so the rule may return any C string with the
// right text.
TEST(GimmickRulesTest, CraftPiecesHaveTheirPicturesAndNothingElseHasOne) {
    EXPECT_STREQ(GimmickRules::craftPicture(Block::TYPE_CRAFT_FIRST), "block_v1.png");
    EXPECT_STREQ(GimmickRules::craftPicture(37), "block_v8.png");
    EXPECT_STREQ(GimmickRules::craftPicture(Block::TYPE_CRAFT_S), "block_s.png");
    EXPECT_STREQ(GimmickRules::craftPicture(Block::TYPE_CRAFT_M), "block_m.png");
    EXPECT_STREQ(GimmickRules::craftPicture(Block::TYPE_CANNON), "");
    EXPECT_STREQ(GimmickRules::craftPicture(40), "");
}

}  // namespace
}  // namespace KRV
