#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace KRV {

// A cell of a board: seven columns by five rows, row 0 at the top; odd columns are one row shorter.
// Stage data and skills name a cell by the code (column + 1) * 10 + (row + 1), and a list of cells by
// one decimal number of such pairs, the first in the lowest digits. The codes come from the server,
// so decoding checks them before anything uses them as an index.
struct BoardCell {
    static constexpr int kColumns = 7;
    static constexpr int kRows = 5;

    int column = 0;
    int row = 0;

    static bool isOnBoard(int column, int row);
    // Empty for a code that names no cell of the board.
    static std::optional<BoardCell> fromCode(int code);
    // The cells of a list in order; pairs that name no cell are skipped.
    static std::vector<BoardCell> fromCodeList(std::int64_t codes);
    int toCode() const { return (column + 1) * 10 + (row + 1); }

    bool operator==(const BoardCell&) const = default;
};

}  // namespace KRV
