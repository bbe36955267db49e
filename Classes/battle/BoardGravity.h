#pragma once

#include <vector>

#include "battle/BoardCell.h"
#include "battle/BoardGrid.h"

namespace KRV {

// One block falling inside its column.
struct GravityMove {
    int column = 0;
    int fromRow = 0;
    int toRow = 0;

    bool operator==(const GravityMove&) const = default;
};

// Gravity on the hexagonal board: straight down inside each column, never sideways. Fixed blocks
// stay put and hold nothing up; blocks that belong on the floor drop out once they reach it.
class BoardGravity {
  public:
    BoardGravity() = delete;

    // The lowest empty row of a column, or -1 when it is full.
    static int blankRow(const BoardGrid& grid, int column);
    // The column's floor: its bottom row, raised past the fixed blocks sitting there; -1 when fixed
    // blocks fill it to the top.
    static int rowFloor(const BoardGrid& grid, int column);
    // Moves every loose block down to the lowest empty cell of its column, past fixed blocks, and
    // returns the moves in the order they were made.
    static std::vector<GravityMove> closeGaps(BoardGrid& grid);
    // The floor blocks that leave the board now, column by column, bottom first.
    static std::vector<BoardCell> floorBlocksLeaving(const BoardGrid& grid);
    // Every empty cell of the board, column by column, top first: the order the refill fills them.
    static std::vector<BoardCell> emptyCells(const BoardGrid& grid);

  private:
    static void collectFloorBlocks(const BoardGrid& grid, int column, std::vector<BoardCell>& leaving);
};

}  // namespace KRV
