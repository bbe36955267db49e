/*
 * Derives adjacency and direction from the parity of the first cell's column.
 */
#include "battle/BoardGeometry.h"

#include <cstdlib>

namespace KRV::BoardGeometry {

bool areNeighbours(int columnA, int rowA, int columnB, int rowB) {
    if (columnA == columnB) return std::abs(rowA - rowB) == 1;
    if (std::abs(columnA - columnB) != 1) return false;
    if (rowA == rowB) return true;
    const bool oddA = columnA % 2 != 0;
    // Column 1, row 2 touches column 2 at rows 2 and 3; column 2, row 2 touches column 1 at rows 2
    // and 1.
    return rowB == (oddA ? rowA + 1 : rowA - 1);
}

// Adjacency is not tested: cells that do not touch still get an angle.
int angleBetween(int columnA, int rowA, int columnB, int rowB) {
    const bool oddA = columnA % 2 != 0;
    if (columnA == columnB) return rowB >= rowA ? 180 : 0;
    const bool sameRow = rowA == rowB;
    if (columnB < columnA) return (oddA && !sameRow) || (!oddA && sameRow) ? 240 : 300;
    if (sameRow) return oddA ? 60 : 120;
    return oddA ? 120 : 60;
}

}  // namespace KRV::BoardGeometry
