#pragma once

#include <optional>

namespace KRV {

// The gimmick kinds 1 to 34: how stages and monsters ask for obstacle and special blocks.
namespace GimmickKinds {

constexpr int kDoubleDamageCells = 21;
constexpr int kPipes = 26;

// The falling form of a kind. type -1 with randomColour set: a random colour; randomSkill: a random
// skill block 5 to 8; swordOrBomb: one of those two at even odds.
struct Falling {
    int type = 0;
    int count = 0;
    int status = 0;
    bool randomColour = false;
    bool randomSkill = false;
    bool swordOrBomb = false;
};

// The change a kind makes to blocks already on the board: a status or a type, with its counter.
struct Change {
    bool isStatus = false;
    int code = 0;
    int level = 0;
};

// Empty for the kinds that have no falling form (the soldering kinds and the door).
std::optional<Falling> falling(int kind);
// Empty for the kinds that change no block (unknown kinds, double-damage cells and pipes).
std::optional<Change> change(int kind);

}  // namespace GimmickKinds

}  // namespace KRV
