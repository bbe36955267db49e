#pragma once

#include <array>
#include <optional>

#include "battle/BoardCell.h"

namespace KRV {

// What the board rules need to know of one block: its type, status and counter.
struct GridBlock {
    int type = -1;
    int status = 0;
    int count = 0;

    bool operator==(const GridBlock&) const = default;
};

// A board as plain values: every cell holds a block or nothing. The rules of clearing, falling and
// the floor work on this, so they can be checked as tables without sprites; the battle screen builds
// one from its blocks and applies the answer to them.
class BoardGrid {
  public:
    using Cell = std::optional<GridBlock>;

    const Cell& at(int column, int row) const { return cells_[column][row]; }
    Cell& at(int column, int row) { return cells_[column][row]; }
    const Cell& at(const BoardCell& cell) const { return at(cell.column, cell.row); }
    bool isEmpty(int column, int row) const { return !cells_[column][row].has_value(); }

    // The bottom row a column really has: odd columns stop one row higher.
    static int bottomRow(int column) { return column % 2 == 1 ? BoardCell::kRows - 2 : BoardCell::kRows - 1; }

    bool operator==(const BoardGrid&) const = default;

  private:
    std::array<std::array<Cell, BoardCell::kRows>, BoardCell::kColumns> cells_{};
};

// Block classes the board rules share.
class BlockRules {
  public:
    BlockRules() = delete;

    // Never moves: a door, iron, wood and the soldering blocks.
    static bool isFixBlock(const GridBlock& block);
    // Drops out of the board once it stands on its column's floor.
    static bool isFloorBlock(int type);
    // A chain only dents these: it cannot break them.
    static bool isUnBreakableBlock(int type);
};

}  // namespace KRV
