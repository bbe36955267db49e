#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/BoardCell.h"
#include "battle/PuzzleDataSource.h"

namespace KRV {

// The board and number rules of the fighters' skills and the skill blocks, apart from the screen.
namespace SkillRules {

// What a skill kind runs (the kinds the card values map to).
enum class Routine {
    None,
    ColorChange,
    Attack,
    AttackOne,
    Heal,
    Shuffle,
    MakeSkillBlock,
    Sort,
    MakeSuperSkillBlock,
    MakeHammerBlock,
    RemoveIvy,
    RemoveSkull,
    ChainAttack,
    MakePaintBlock,
    SleepOne,
    TimeBomb,
};

struct Dispatch {
    Routine routine = Routine::None;
    int stateFirst = 0;  // 0: the state stays
    bool strong = false;
};

Dispatch dispatchOf(int kind);

// What the board and the party look like to the USE_SKILL button.
struct SkillUse {
    bool partyFull = false;
    bool anyIvy = false;
    bool anyDevilOrSkull = false;
    bool bombCounting = false;
};
// False where the skill would do nothing, so its button shows disabled.
bool isUseful(int kind, const SkillUse& board);

// The cells of a sword's diagonal line through (column, row): line A rises to the right, line B
// falls; cells off the board and the sword's own cell are left out.
std::vector<BoardCell> swordLine(int column, int row, bool lineB);

// The colour whose blocks a colour change takes: the largest count, ties to red, green, yellow,
// blue; -1 when every count is 0.
int colourToChange(const std::array<int, 4>& counts);

// A potion's heal before stones: 20 % (40 % advanced) of the side's maximum, or a fixed amount
// between players.
std::int64_t potionBaseHeal(std::int64_t maxHp, bool advanced, bool pvp);
// The heal after the stone slots: stone 9 adds 5 %, stone 10 adds 10 %, each of the amount and each
// truncated; factor is 1 + the card-set stone boost while it holds.
std::int64_t potionWithStones(std::int64_t amount, const PuzzleDataSource::Stones& stones, float factor);

// value * percent / 100 without overflow, held to the 64-bit range.
std::int64_t percentOf(std::int64_t value, std::int64_t percent);
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);
// The value held to the int range.
int clampedToInt(std::int64_t value);
// An attack after a raise (or cut), held to the int range and never below 0.
int raisedAttack(int atk, std::int64_t raise);

}  // namespace SkillRules

}  // namespace KRV
