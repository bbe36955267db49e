#pragma once

#include <array>
#include <optional>
#include <vector>

namespace KRV {

// The refill sequences ("rails") of a board and the table that picks one by what the board
// already holds. A rail is a list of piece codes: 0 to 3 a colour, 4 a skill-bag draw, 5 a
// rainbow, anything else a block type.
namespace RailTable {

constexpr int kRails = 12;
constexpr int kRailLength = 20;
constexpr int kGroups = 12;
constexpr int kChoicesPerGroup = 5;
constexpr int kIndexLength = kGroups * kChoicesPerGroup;
constexpr int kPieceSkillDraw = 4;
constexpr int kPieceRainbow = 5;

using Rail = std::vector<int>;
using Rails = std::array<Rail, kRails>;
// Rail numbers counted from 1, five per group.
using Index = std::array<int, kIndexLength>;
using Permutation = std::array<int, 4>;

// The twelve built-in rails written with the colours of the permutation.
Rails defaultRails(const Permutation& colours);
const Index& defaultIndex();

// The group for S skill and special blocks and R rainbows on the board; -1 when none applies
// (at most two skill blocks and three or more rainbows).
int groupFor(int skillBlocks, int rainbows);

// Rails sent by the stage: at least 12 rails of 20 codes, the colour codes 0 to 3 read through the
// permutation. Empty when the list is short, holds a code that is no piece, or holds a rail that
// could only make blocks that leave the board at once (a refill would never end).
std::optional<Rails> stageRails(const std::vector<int>& codes, const Permutation& colours);
// Rail kinds sent by the stage: the first 60 numbers, each a rail from 1 to 12. Empty otherwise.
std::optional<Index> stageIndex(const std::vector<int>& numbers);

// A piece code a rail or a layout may hold.
bool isPieceCode(int code);
// A piece that leaves the board as soon as it reaches the floor.
bool dropsOff(int code);

}  // namespace RailTable

}  // namespace KRV
