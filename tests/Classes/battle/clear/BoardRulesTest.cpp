/*
 * Checks the board's rules on plain data, with no scene or sprites. The gravity tests write a
 * board as strings, turn it into a BoardGrid with gridOf, run one BoardGravity function and
 * compare the moves, cells or column text that come out. The chain tests hand values straight to
 * ChainClear, which decides what happens to a cleared block, when a chain counts, what it scores
 * and which advanced blocks a combo owes. Rows count downwards from 0, and odd columns have four
 * rows where even ones have five.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Block.h"
#include "battle/BoardGravity.h"
#include "battle/ChainClear.h"

namespace KRV {
namespace {

// One column per string, row 0 first: '.' no block, r b g y colours, I iron, W wood, T soldering,
// d a red block behind a door, H holy water, D devil, S shield, C a craft piece, o a bubble.
GridBlock blockFor(char code) {
    // A letter without a case of its own falls through to the bubble, so a typing slip in a test
    // board yields a bubble and not an error.
    switch (code) {
        case 'r':
            return {Block::TYPE_RED};
        case 'b':
            return {Block::TYPE_BLUE};
        case 'g':
            return {Block::TYPE_GREEN};
        case 'y':
            return {Block::TYPE_YELLOW};
        case 'I':
            return {Block::TYPE_IRON};
        case 'W':
            return {Block::TYPE_WOOD};
        case 'T':
            return {Block::TYPE_SOLDERING_RED};
        case 'd':
            // The block's type is the sword, and the door is held in the status beside it. Gravity
            // treats such a cell as fixed, as the floor row cases below show.
            return {Block::TYPE_SWORD, Block::STATUS_DOOR};
        case 'H':
            return {Block::TYPE_HOLYWATER};
        case 'D':
            return {Block::TYPE_DEVIL};
        case 'S':
            return {Block::TYPE_SHIELD};
        case 'C':
            return {Block::TYPE_CRAFT_FIRST};
        default:
            return {Block::TYPE_BUBBLE};
    }
}

// Cells that no string covers, and those written '.', stay without a block. A string must not be
// longer than its column: five letters for an even column, four for an odd one.
BoardGrid gridOf(const std::vector<std::string>& columns) {
    BoardGrid grid;
    for (int column = 0; column < static_cast<int>(columns.size()); ++column)
        for (int row = 0; row < static_cast<int>(columns[column].size()); ++row)
            if (columns[column][row] != '.') grid.at(column, row) = blockFor(columns[column][row]);
    return grid;
}

// Reads down to the column's own bottom row, so the text has the length of a full column and can
// be compared with the string a board was built from. Blocks other than colours and iron come out
// as '?'.
std::string columnText(const BoardGrid& grid, int column) {
    std::string text;
    for (int row = 0; row <= BoardGrid::bottomRow(column); ++row) {
        const BoardGrid::Cell& cell = grid.at(column, row);
        if (!cell) {
            text += '.';
            continue;
        }
        // The colour's type is used as an index here, which relies on red, blue, green and yellow
        // being numbered 0 to 3 in this order.
        const char* codes = "rbgy";
        text += Block::isColour(cell->type) ? codes[cell->type] : cell->type == Block::TYPE_IRON ? 'I' : '?';
    }
    return text;
}

TEST(BoardGravityTest, BlocksFallStraightDownPastFixedBlocks) {
    struct Case {
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"rb..g", "..rbg"},  // a gap closes
        {"r.I..", "..I.r"},  // red passes the iron into the empty cell below it
        {"rgI.b", ".rIgb"},  // every loose block moves, the iron holds nothing up
        {"..I..", "..I.."},  // nothing loose to fall
        {"rbgyr", "rbgyr"},  // a full column stays
    };
    for (const Case& c : cases) {
        BoardGrid grid = gridOf({c.before});
        // Loose blocks keep their order while they pass fixed ones. In "rgI.b" the b already lies
        // at the bottom, g drops past the iron to row 3, and r follows to row 1, which gives
        // ".rIgb".
        BoardGravity::closeGaps(grid);
        EXPECT_EQ(columnText(grid, 0), c.after) << c.before;
    }
}

TEST(BoardGravityTest, AShortColumnFallsOntoRowThreeAndListsItsEmptyCells) {
    BoardGrid grid = gridOf({"rrrrr", "b..."});
    const std::vector<GravityMove> moves = BoardGravity::closeGaps(grid);
    ASSERT_EQ(moves.size(), 1u);
    // A move holds the column, the old row and the new row. The full column 0 adds none, and b in
    // column 1 goes from row 0 to row 3, the last row of an odd column.
    EXPECT_EQ(moves[0], (GravityMove{1, 0, 3}));
    // blankRow gives the lowest empty row: with b now on row 3, that is row 2. It returns -1 both
    // for a full column and for a column that is not on the board, such as 9.
    EXPECT_EQ(BoardGravity::blankRow(grid, 1), 2);
    const std::vector<BoardCell> empty = BoardGravity::emptyCells(grid);
    EXPECT_EQ(empty.front(), (BoardCell{1, 0}));
    EXPECT_EQ(std::count(empty.begin(), empty.end(), BoardCell{1, 3}), 0);  // filled by the fall
    EXPECT_EQ(BoardGravity::blankRow(gridOf({"rrrrr"}), 0), -1);
    EXPECT_EQ(BoardGravity::blankRow(grid, 9), -1);
}

// The floor is the lowest row not taken by a fixed block, whether or not a block lies there. In
// "r.IdI" rows 4 to 2 are fixed, so the floor is the empty row 1. In "r.I.I" the gap at row 3 ends
// the climb at once. A column of fixed blocks has no floor and gives -1.
TEST(BoardGravityTest, FloorRowsRiseOverFixedBlocksAndStopAtGaps) {
    struct Case {
        std::string column;
        int column_index;
        int floor;
    };
    const std::vector<Case> cases = {
        {"rrrrr", 0, 4}, {"rrrI", 1, 2},  {"rrIWT", 0, 1}, {"IIIII", 0, -1},
        {"IIII", 1, -1}, {"r.IdI", 0, 1}, {"r.I.I", 0, 3},
    };
    for (const Case& c : cases) {
        // Empty strings fill the columns to the left, so that the case's text lands in its own
        // column and meets that column's height.
        std::vector<std::string> columns(c.column_index + 1, "");
        columns[c.column_index] = c.column;
        EXPECT_EQ(BoardGravity::rowFloor(gridOf(columns), c.column_index), c.floor) << c.column;
    }
}

// The walk starts on the floor row and goes up, collecting holy water, shields, devils and craft
// pieces, and skipping fixed blocks. In "gHIHI" the floor is row 3, so rows 3 and 1 leave, and g
// ends the walk. The order matters in the comparison: columns from left to right, and within a
// column from the bottom up.
TEST(BoardGravityTest, FloorBlocksOnTheFloorLeaveWithTheOnesStackedOnThem) {
    struct Case {
        std::vector<std::string> columns;
        std::vector<BoardCell> leaving;
    };
    const std::vector<Case> cases = {
        {{"rrrrH"}, {{0, 4}}},
        {{"rrrrH", "rrrS", "rrrrD"}, {{0, 4}, {1, 3}, {2, 4}}},  // two in one refill and more
        {{"gHIHI"}, {{0, 3}, {0, 1}}},                           // stacked over a fixed block
        {{"HHrrC"}, {{0, 4}}},                                   // a plain block stops the walk
        {{"rrrHr"}, {}},                                         // not yet on the floor
        {{"IIIII"}, {}},                                         // no floor at all
        {{"HIIII"}, {{0, 0}}},                                   // the floor is high up
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardGravity::floorBlocksLeaving(gridOf(c.columns)), c.leaving) << c.columns[0];
}

// A block's status is weighed before its type, so an iced sword loses ice instead of setting off
// its skill. The third value is a counter: a fire block steps at 2, rages at 1 and is left alone
// at 0, while a debuff block is left alone at 3. The two flags after it separate a spent skill
// from a fresh one and a closed door from an open one. The second pass also ignores a black hole
// that the first would remove.
TEST(ChainClearTest, EachBlockKindTurnsIntoItsAction) {
    struct Case {
        ClearedBlock block;
        bool secondPass;
        ClearAction action;
    };
    const int red = Block::TYPE_RED;
    const std::vector<Case> cases = {
        {{red}, false, ClearAction::Remove},
        {{red, Block::STATUS_EYE}, false, ClearAction::Remove},
        {{red, Block::STATUS_LOCK, 2}, false, ClearAction::LockDown},
        {{red, Block::STATUS_IVY}, false, ClearAction::RemoveIvy},
        {{red, Block::STATUS_BONE}, false, ClearAction::RemoveBone},
        {{red, Block::STATUS_ICE, 1}, false, ClearAction::IceDown},
        {{Block::TYPE_SWORD, Block::STATUS_ICE, 1}, false, ClearAction::IceDown},
        {{Block::TYPE_RAINBOW}, false, ClearAction::RemoveQuietly},
        {{Block::TYPE_BLOODWATER}, false, ClearAction::RemoveQuietly},
        {{Block::TYPE_BLACKHOLE}, false, ClearAction::RemoveQuietly},
        {{Block::TYPE_BLACKHOLE}, true, ClearAction::Ignored},
        {{Block::TYPE_SWORD, 0, 0, true}, true, ClearAction::RemoveQuietly},
        {{Block::TYPE_SWORD, Block::STATUS_DOOR, 0, true, false}, true, ClearAction::CloseDoorAgain},
        {{Block::TYPE_SWORD, Block::STATUS_DOOR, 0, false, true}, true, ClearAction::OpenDoor},
        {{Block::TYPE_SWORD, Block::STATUS_DOOR, 0, false, false}, true, ClearAction::TriggerSkill},
        {{Block::TYPE_BOMB}, false, ClearAction::TriggerSkill},
        {{Block::TYPE_IGNITION}, false, ClearAction::TriggerSkill},
        {{Block::TYPE_BUBBLE}, false, ClearAction::PopBubble},
        {{Block::TYPE_SMOG}, false, ClearAction::ClearSmog},
        {{Block::TYPE_SKULL, 0, 3}, false, ClearAction::BreakSkull},
        {{Block::TYPE_WOOD}, false, ClearAction::BreakWood},
        {{Block::TYPE_SOLDERING_YELLOW}, false, ClearAction::ChargeSoldering},
        {{Block::TYPE_POWERUP_FIRE, 0, 2}, false, ClearAction::FireStep},
        {{Block::TYPE_POWERUP_FIRE, 0, 1}, false, ClearAction::FireRage},
        {{Block::TYPE_POWERUP_FIRE, 0, 0}, false, ClearAction::Untouched},
        {{Block::TYPE_DEBUFF, 0, 3}, false, ClearAction::Untouched},
        {{Block::TYPE_DEBUFF, 0, 2}, false, ClearAction::DebuffStep},
        {{Block::TYPE_DEBUFF, 0, 1}, false, ClearAction::DebuffEnd},
        {{Block::TYPE_HOLYWATER, 0, 3}, false, ClearAction::Ignored},
        {{Block::TYPE_IRON}, false, ClearAction::Ignored},
        {{Block::TYPE_CRAFT_M}, false, ClearAction::Ignored},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ChainClear::actionFor(cases[i].block, cases[i].secondPass), cases[i].action)
            << "case " << i;
}

// Outside pvp the debt rises at combo 3 and again at combo 5. In pvp combo 3 adds nothing, and
// combo 5 brings the first. Other combos leave the debt as it was.
TEST(ChainClearTest, CombosOweOneAdvancedBlockAtMostPerTurn) {
    struct Case {
        int combo;
        bool pvp;
        int owedBefore;
        int owedAfter;
    };
    const std::vector<Case> cases = {
        {0, false, 0, 0}, {2, false, 0, 0}, {3, false, 0, 1}, {4, false, 1, 1}, {5, false, 1, 2},
        {6, false, 2, 2}, {3, true, 0, 0},  {5, true, 0, 1},  {6, true, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChainClear::owedAfterCombo(c.combo, c.pvp, c.owedBefore), c.owedAfter)
            << c.combo << (c.pvp ? " pvp" : "");
}

TEST(ChainClearTest, SolderingDoublesUpToEightAndScoresFollowTheFighters) {
    int count = 1;
    std::vector<int> factors;
    // The result is stored back into count inside the call, so each charge builds on the last: 1,
    // 2, 4, 8, and then 8 again because that is the cap.
    for (int charge = 0; charge < 4; ++charge) factors.push_back(count = ChainClear::chargedSoldering(count));
    EXPECT_EQ(factors, (std::vector<int>{2, 4, 8, 8}));
    // An uncharged count of 0 goes to 2, the same as 1 does, since plain doubling would leave it
    // at 0 for good.
    EXPECT_EQ(ChainClear::chargedSoldering(0), 2);

    // The array counts fighters by job. A colour block scores the number of fighters of its job,
    // so red gives 2 and green, with nobody to match, gives 0. A sword has no job and scores a
    // flat 1.
    const std::array<int, 4> twoWarriorsOneWizard = {2, 1, 0, 0};
    EXPECT_EQ(ChainClear::blockScore(Block::TYPE_RED, twoWarriorsOneWizard), 2);
    EXPECT_EQ(ChainClear::blockScore(Block::TYPE_GREEN, twoWarriorsOneWizard), 0);
    EXPECT_EQ(ChainClear::blockScore(Block::TYPE_SWORD, twoWarriorsOneWizard), 1);

    // Three blocks are enough by themselves. With the last flag set two will do, and with the
    // middle flag set even one.
    EXPECT_FALSE(ChainClear::isLongEnough(2, false, false));
    EXPECT_TRUE(ChainClear::isLongEnough(2, false, true));
    EXPECT_TRUE(ChainClear::isLongEnough(1, true, false));
    EXPECT_TRUE(ChainClear::isLongEnough(3, false, false));
    EXPECT_EQ(ChainClear::comboSoundNumber(12), 8);
}

}  // namespace
}  // namespace KRV
