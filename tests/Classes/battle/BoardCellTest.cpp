/*
 * Checks the two-digit board codes both ways: a code becomes a cell, the cell gives its code back,
 * and a longer number is split into several such codes.
 */
#include "battle/BoardCell.h"

#include <gtest/gtest.h>

#include <vector>

namespace KRV {
namespace {

TEST(BoardCellTest, DecodesOnlyCellsOfTheBoard) {
    struct Case {
        int code;
        bool valid;
        BoardCell cell;
    };
    const Case cases[] = {
        {11, true, {0, 0}}, {15, true, {0, 4}}, {24, true, {1, 3}}, {75, true, {6, 4}},
        {25, false, {}},  // odd columns have no row 4
        {10, false, {}},    {16, false, {}},    {81, false, {}},    {0, false, {}},
        {-11, false, {}},   {100, false, {}},   {99, false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<BoardCell> cell = BoardCell::fromCode(c.code);
        // A mismatch ends the test here, so the dereference below is not reached with an empty
        // optional.
        ASSERT_EQ(cell.has_value(), c.valid) << c.code;
        if (c.valid) {
            EXPECT_EQ(*cell, c.cell) << c.code;
            EXPECT_EQ(cell->toCode(), c.code);
        }
    }
}

TEST(BoardCellTest, ListsReadFromTheLowestDigitsAndSkipBadPairs) {
    EXPECT_EQ(BoardCell::fromCodeList(231511), (std::vector<BoardCell>{{0, 0}, {0, 4}, {1, 2}}));
    // Pairs come off the right end: 25 and 99 name no cell and are dropped, and 11 remains as {0,
    // 0}.
    EXPECT_EQ(BoardCell::fromCodeList(119925), (std::vector<BoardCell>{{0, 0}}));
    EXPECT_TRUE(BoardCell::fromCodeList(0).empty());
    EXPECT_TRUE(BoardCell::fromCodeList(-1511).empty());
}

}  // namespace
}  // namespace KRV
