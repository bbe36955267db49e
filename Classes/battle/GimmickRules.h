#pragma once

#include <optional>

#include "battle/BoardCell.h"
#include "platform/engine/base/Types.h"

namespace KRV {

// The rules of the obstacles that need no board: where a cannon shoots, what a pipe turns a block
// into, how hard holy water hits.
namespace GimmickRules {

constexpr int kCannonDirections = 6;

// The cell a cannon at (column, row) facing `direction` (0 down, then clockwise: down-left, up-left,
// up, up-right, down-right) shoots; empty where the shot leaves the board.
std::optional<BoardCell> cannonTarget(int column, int row, int direction);
// Where the ball recoils to, from the cannon's centre.
g2d::Vec2 cannonRecoil(int direction);
int nextCannonDirection(int direction);

// What a pipe turns a block of this type into: a colour into its skill block and back; -1 for a
// type a pipe leaves alone.
int pipeFlip(int type);

// Share of every enemy's maximum health a holy-water blast of this level takes, in percent.
int holyWaterPercent(int level);

// The piece picture of a craft type (30 to 39); empty for any other type.
const char* craftPicture(int type);

}  // namespace GimmickRules

}  // namespace KRV
