/*
 * Works out falling on a BoardGrid as plain data. blankRow gives closeGaps its landing rows, and
 * rowFloor gives the search for leaving floor blocks its starting row. Only closeGaps changes the
 * grid, and each column is handled without looking at its neighbours.
 */
#include "battle/BoardGravity.h"

namespace KRV {

namespace {

bool isFixed(const BoardGrid::Cell& cell) {
    return cell && BlockRules::isFixBlock(*cell);
}

}  // namespace

int BoardGravity::blankRow(const BoardGrid& grid, int column) {
    if (column < 0 || column >= BoardCell::kColumns) return -1;
    // Row 4 of a short column is off the board and never blank.
    for (int row = BoardGrid::bottomRow(column); row >= 0; --row)
        if (grid.isEmpty(column, row)) return row;
    return -1;
}

// An empty cell is not fixed, so the returned row may hold nothing and callers have to check it.
int BoardGravity::rowFloor(const BoardGrid& grid, int column) {
    if (column < 0 || column >= BoardCell::kColumns) return -1;
    for (int row = BoardGrid::bottomRow(column); row >= 0; --row)
        if (!isFixed(grid.at(column, row))) return row;
    return -1;
}

std::vector<GravityMove> BoardGravity::closeGaps(BoardGrid& grid) {
    std::vector<GravityMove> moves;
    for (int column = 0; column < BoardCell::kColumns; ++column) {
        // Going bottom up lets lower blocks land first and keeps their order. In an otherwise
        // empty even column, blocks at rows 1 and 0 move to rows 4 and 3.
        for (int row = BoardGrid::bottomRow(column); row >= 0; --row) {
            BoardGrid::Cell& cell = grid.at(column, row);
            // A block with a negative type does not fall, yet it still fills its cell, because
            // isEmpty only asks whether a value is present.
            if (!cell || BlockRules::isFixBlock(*cell) || cell->type < 0) continue;
            const int target = blankRow(grid, column);
            // A blank above the block is no fall, and -1 for a full column ends here too. Past
            // this line the target is another cell, so the reset below cannot erase the copy.
            if (target <= row) continue;
            grid.at(column, target) = cell;
            cell.reset();
            moves.push_back({column, row, target});
        }
    }
    return moves;
}

void BoardGravity::collectFloorBlocks(const BoardGrid& grid, int column, std::vector<BoardCell>& leaving) {
    const int floor = rowFloor(grid, column);
    if (floor < 0) return;
    const BoardGrid::Cell& standing = grid.at(column, floor);
    if (!standing || !BlockRules::isFloorBlock(standing->type)) return;
    leaving.push_back({column, floor});
    // Floor blocks stacked on it (fixed blocks between them do not count) leave together.
    for (int row = floor - 1; row >= 0; --row) {
        const BoardGrid::Cell& above = grid.at(column, row);
        // A gap ends the stack, since what lies above it has not landed. Blocks over a gap are
        // therefore only found after closeGaps has run.
        if (!above) return;
        if (BlockRules::isFixBlock(*above)) continue;
        if (!BlockRules::isFloorBlock(above->type)) return;
        leaving.push_back({column, row});
    }
}

std::vector<BoardCell> BoardGravity::floorBlocksLeaving(const BoardGrid& grid) {
    std::vector<BoardCell> leaving;
    for (int column = 0; column < BoardCell::kColumns; ++column) collectFloorBlocks(grid, column, leaving);
    return leaving;
}

std::vector<BoardCell> BoardGravity::emptyCells(const BoardGrid& grid) {
    std::vector<BoardCell> cells;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row <= BoardGrid::bottomRow(column); ++row)
            if (grid.isEmpty(column, row)) cells.push_back({column, row});
    return cells;
}

}  // namespace KRV
