/*
 * Pure rules for skills and numbers: the functions hold no state between calls and work just from
 * their arguments. dispatchOf turns a skill kind into a routine, and isUseful tells from a board
 * summary whether that kind has anything to do. The rest pick cells or colours and do bounded
 * arithmetic, where potionBaseHeal's result is a fitting input for potionWithStones and
 * raisedAttack builds on saturatingAdd.
 */
#include "battle/SkillRules.h"

#include <algorithm>
#include <limits>

namespace KRV::SkillRules {

namespace {

constexpr int kStoneSmallHeal = 9;
constexpr int kStoneLargeHeal = 10;
constexpr std::int64_t kPvpPotion = 3000;
constexpr std::int64_t kPvpAdvancedPotion = 5000;
constexpr int kStateSkillAttack = 6;
constexpr int kStateAttackPhase = 15;

}  // namespace

// Expects a kind already folded by Unit::normaliseSkill: a raw 5 would fall to the default and
// change colours, while folded to 2 it attacks. Kinds 22, 23, 24 and 25 are the strong forms of 2,
// 13, 9 and 10.
Dispatch dispatchOf(int kind) {
    switch (kind) {
        case 0:
            return {};
        case 2:
            return {Routine::Attack, kStateSkillAttack, false};
        case 9:
            return {Routine::Heal, 0, false};
        case 10:
            return {Routine::Shuffle, 0, false};
        case 11:
            return {Routine::MakeSkillBlock, 0, false};
        case 12:
            return {Routine::Sort, 0, false};
        case 13:
            return {Routine::AttackOne, kStateSkillAttack, false};
        case 21:
            return {Routine::MakeSuperSkillBlock, 0, false};
        case 22:
            return {Routine::Attack, kStateSkillAttack, true};
        case 23:
            return {Routine::AttackOne, kStateSkillAttack, true};
        case 24:
            return {Routine::Heal, 0, true};
        case 25:
            return {Routine::Shuffle, 0, true};
        case 26:
            return {Routine::MakeHammerBlock, 0, false};
        case 27:
            return {Routine::RemoveIvy, 0, false};
        case 28:
            return {Routine::RemoveSkull, 0, false};
        case 31:
            return {Routine::ChainAttack, kStateAttackPhase, false};
        case 32:
            return {Routine::MakePaintBlock, 0, false};
        case 33:
            return {Routine::SleepOne, 0, false};
        case 34:
            return {Routine::TimeBomb, 0, false};
        default:
            // 1, 3 to 8 and 14 to 20 before the mapping, 29, 30 and everything above 34.
            return kind > 0 ? Dispatch{Routine::ColorChange, 0, false} : Dispatch{};
    }
}

bool isUseful(int kind, const SkillUse& board) {
    switch (kind) {
        case 9:
        case 24:
            return !board.partyFull;
        case 27:
            return board.anyIvy;
        case 28:
            return board.anyDevilOrSkull;
        case 34:
            return !board.bombCounting;
        default:
            return true;
    }
}

std::vector<BoardCell> swordLine(int column, int row, bool lineB) {
    std::vector<BoardCell> cells;
    for (int i = 0; i < BoardCell::kColumns; ++i) {
        if (i == column) continue;
        // The line moves one row per two columns, and integer division decides which column takes
        // the step. Through column 3, row 4, line A has row 4 at column 2 and row 5 at column 4;
        // line B has row 5 at column 2 and row 4 at column 4.
        const int at = lineB ? row + column / 2 + column % 2 - i / 2 - i % 2 : row - column / 2 + i / 2;
        if (BoardCell::isOnBoard(i, at)) cells.push_back({i, at});
    }
    return cells;
}

int colourToChange(const std::array<int, 4>& counts) {
    // Red, green, yellow, blue: the order that wins a tie.
    static constexpr std::array<int, 4> kOrder = {0, 2, 3, 1};
    int chosen = -1;
    // The strict comparison lets the earlier colour in kOrder keep a tie: counts {3, 5, 5, 0} give
    // 2, because colour 1 is looked at last.
    for (int colour : kOrder)
        if (counts[colour] > 0 && (chosen < 0 || counts[colour] > counts[chosen])) chosen = colour;
    return chosen;
}

std::int64_t potionBaseHeal(std::int64_t maxHp, bool advanced, bool pvp) {
    if (pvp) return advanced ? kPvpAdvancedPotion : kPvpPotion;
    return static_cast<std::int64_t>(static_cast<double>(maxHp) * (advanced ? 0.4 : 0.2));
}

std::int64_t potionWithStones(std::int64_t amount, const PuzzleDataSource::Stones& stones, float factor) {
    std::int64_t total = amount;
    // With a factor of 1, an amount of 1000 and stones 9 and 10 give 1050, then 1155.
    for (int stone : stones) {
        const double share = stone == kStoneSmallHeal ? 0.05 : stone == kStoneLargeHeal ? 0.1 : 0.0;
        if (share == 0.0) continue;
        // Each stone adds to what the stones before it made.
        total = saturatingAdd(total, static_cast<std::int64_t>(static_cast<double>(total) * share * factor));
    }
    return total;
}

std::int64_t percentOf(std::int64_t value, std::int64_t percent) {
    // The product needs 128 bits, since a large value times a percent can pass 64 bits even when
    // the quotient fits. Division truncates towards zero, so 50 percent of -7 is -3.
    const __int128 product = static_cast<__int128>(value) * percent / 100;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (product > kMax) return kMax;
    if (product < kMin) return kMin;
    return static_cast<std::int64_t>(product);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which limit
    // was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

int clampedToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int raisedAttack(int atk, std::int64_t raise) {
    // Adding in 64 bits first keeps a huge raise from wrapping before the clamp. An attack of 100
    // with a raise of -250 ends at 0.
    const std::int64_t sum = saturatingAdd(atk, raise);
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace KRV::SkillRules
