/*
 * Covers how a column settles: blocks falling into gaps below them, and special blocks leaving the
 * board once they reach the floor. Each test lays a board from letter strings, one string per
 * column read from row 0 at the top, then calls the battle's gravity methods directly. The results
 * are read back from the cells, from getBlankRow() and from the holy water and shield counters.
 */
#include <gtest/gtest.h>

#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;

class ScenePuzzleGravityTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->questParty = {{0, card(11, 100, 1000, 1)}};
        ASSERT_NE(open(), nullptr);
    }
    static int blocksOfType(const ScenePuzzle* battle, int type) {
        int count = 0;
        // Counts side 0 of the board; an empty cell is a null pointer and adds nothing.
        for (const auto& column : battle->board()[0])
            for (const Block* block : column) count += block && block->blockType == type ? 1 : 0;
        return count;
    }
};

TEST_F(ScenePuzzleGravityTest, ABlockFallsPastIronIntoTheGapBelow) {
    layBoard({"rbIbb"});
    // Leaves red in row 0, iron in row 2 and blue in row 4. The blank row reported is the lowest
    // one, 3; after the fall red fills it, iron has not moved, and rows 0 and 1 are empty, hence
    // 1.
    battle->removeBlock(at(0, 3), false);
    battle->removeBlock(at(0, 1), false);
    Block* red = at(0, 0);
    EXPECT_EQ(battle->getBlankRow(0), 3);
    battle->closeBoardGaps();
    EXPECT_EQ(at(0, 3), red);
    EXPECT_EQ(red->row, 3);
    EXPECT_TRUE(red->isFalling);
    EXPECT_EQ(at(0, 2)->blockType, Block::TYPE_IRON);
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(battle->getBlankRow(0), 1);
}

TEST_F(ScenePuzzleGravityTest, HolyWaterOnTheFloorLeavesAndRaisesTheLevelOncePerBlock) {
    // The holy water stands in the last cell of columns 0 and 1, row 4 and row 3, so two blocks
    // leave and the level is 2.
    layBoard({"bbbbH", "bbbH", "bbbbb"});
    battle->findBlockFloorDown();
    EXPECT_EQ(battle->holyWaterLevel(), 2);
    EXPECT_EQ(blocksOfType(battle, Block::TYPE_HOLYWATER), 0);
    // The refill that follows leaves no hole.
    for (int column = 0; column < BoardCell::kColumns; ++column) EXPECT_EQ(battle->getBlankRow(column), -1);
}

TEST_F(ScenePuzzleGravityTest, AColumnWithoutAFloorKeepsItsFloorBlocks) {
    // Column 1 is iron throughout and so has no floor, reported as -1.
    layBoard({"bbbbb", "IIII"});
    EXPECT_EQ(battle->getRowFloor(1), -1);
    EXPECT_EQ(battle->getRowFloor(0), 4);
    battle->putBlock(new Block(Block::TYPE_SHIELD, 0, 4, false, 5, 0));
    battle->findBlockFloorDown();
    EXPECT_TRUE(battle->shieldPending());
    EXPECT_EQ(blocksOfType(battle, Block::TYPE_SHIELD), 0);
}

}  // namespace
}  // namespace KRV
