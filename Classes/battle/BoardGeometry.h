#pragma once

#include "battle/BoardCell.h"

namespace KRV {

// The hexagonal board's cell relations: which cells touch and in which direction one lies from the
// other. Odd columns stand half a cell lower, so the diagonal neighbours depend on the column.
namespace BoardGeometry {

// Same column one row apart, or a neighbouring column on the same row, or on the row below (odd
// column) or above (even column).
bool areNeighbours(int columnA, int rowA, int columnB, int rowB);

// Degrees clockwise from up, from cell a to its neighbour b: 0, 60, 120, 180, 240 or 300.
int angleBetween(int columnA, int rowA, int columnB, int rowB);

}  // namespace BoardGeometry

}  // namespace KRV
