/*
 * Tells which column and row pairs are real cells and decodes numeric cell codes into them. Both
 * decoders pass through isOnBoard, so a returned cell always lies on the board.
 */
#include "battle/BoardCell.h"

namespace KRV {

bool BoardCell::isOnBoard(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return false;
    const bool shortColumn = column % 2 == 1;
    return !(shortColumn && row == kRows - 1);
}

std::optional<BoardCell> BoardCell::fromCode(int code) {
    if (code < 11 || code > 99) return std::nullopt;
    const BoardCell cell{code / 10 - 1, code % 10 - 1};
    if (!isOnBoard(cell.column, cell.row)) return std::nullopt;
    return cell;
}

std::vector<BoardCell> BoardCell::fromCodeList(std::int64_t codes) {
    std::vector<BoardCell> cells;
    if (codes < 0) return cells;
    // 1234 gives 34 first, then 12: cells (2, 3) and (0, 1). 25 would be skipped, because column 1
    // has no row 4.
    for (; codes > 0; codes /= 100) {
        if (std::optional<BoardCell> cell = fromCode(static_cast<int>(codes % 100))) cells.push_back(*cell);
    }
    return cells;
}

}  // namespace KRV
