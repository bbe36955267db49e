/*
 * Answers questions about single obstacles from constant tables and switches, without touching a
 * board or keeping any state. The three cannon functions share one direction number from 0 to 5,
 * which indexes both the step and the recoil tables, so their entries must stay in the same order.
 * Input out of range gets a neutral answer instead of an error.
 */
#include "battle/GimmickRules.h"

#include <array>

#include "battle/Block.h"

namespace KRV {

namespace GimmickRules {

namespace {

// Column and row steps per direction, for even and for odd columns (odd columns stand half a cell lower).
struct Step {
    // Rows count downwards, so a step of +1 goes one cell down.
    int column;
    int row;
};
// In an even column the lower side neighbours share the row and the upper ones are one row less:
// from (2, 3), direction 1 leads to (1, 3) and direction 2 to (1, 2).
constexpr std::array<Step, kCannonDirections> kEvenSteps = {
    {{0, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}};
// In an odd column the upper side neighbours share the row and the lower ones are one row more:
// from (3, 3), direction 1 leads to (2, 4).
constexpr std::array<Step, kCannonDirections> kOddSteps = {
    {{0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, 0}, {1, 1}}};

}  // namespace

std::optional<BoardCell> cannonTarget(int column, int row, int direction) {
    // The direction must be checked before it indexes the tables, which do no range check
    // themselves.
    if (direction < 0 || direction >= kCannonDirections || !BoardCell::isOnBoard(column, row))
        return std::nullopt;
    const Step step = (column % 2 == 0 ? kEvenSteps : kOddSteps)[direction];
    const BoardCell target{column + step.column, row + step.row};
    if (!BoardCell::isOnBoard(target.column, target.row)) return std::nullopt;
    return target;
}

// Each vector points away from the shot, with y upwards: a cannon facing down recoils by (0, 7).
// The diagonal (5, 5) is about 7.07 long, so the ball moves nearly as far in each direction.
g2d::Vec2 cannonRecoil(int direction) {
    static constexpr std::array<g2d::Vec2, kCannonDirections> kRecoil = {g2d::Vec2(0, 7),   g2d::Vec2(5, 5),
                                                                         g2d::Vec2(5, -5),  g2d::Vec2(0, -7),
                                                                         g2d::Vec2(-5, -5), g2d::Vec2(-5, 5)};
    if (direction < 0 || direction >= kCannonDirections) return {};
    return kRecoil[direction];
}

// Direction 5 wraps to 0, and an invalid direction also restarts at 0.
int nextCannonDirection(int direction) {
    if (direction < 0 || direction >= kCannonDirections - 1) return 0;
    return direction + 1;
}

// The pairs are symmetric, so two flips give back the first type; a new pair needs both cases.
int pipeFlip(int type) {
    switch (type) {
        case Block::TYPE_RED:
            return Block::TYPE_SWORD;
        case Block::TYPE_BLUE:
            return Block::TYPE_POTION;
        case Block::TYPE_GREEN:
            return Block::TYPE_ARROW;
        case Block::TYPE_YELLOW:
            return Block::TYPE_BOMB;
        case Block::TYPE_SWORD:
            return Block::TYPE_RED;
        case Block::TYPE_POTION:
            return Block::TYPE_BLUE;
        case Block::TYPE_BOMB:
            return Block::TYPE_YELLOW;
        case Block::TYPE_ARROW:
            return Block::TYPE_GREEN;
        default:
            return -1;
    }
}

int holyWaterPercent(int level) {
    if (level <= 0) return 0;
    if (level == 1) return 40;
    if (level == 2) return 70;
    return 100;
}

// The pictures stand in the order of the type values, one for each from TYPE_CRAFT_FIRST to
// TYPE_CRAFT_M. The result is never null.
const char* craftPicture(int type) {
    static constexpr std::array<const char*, 10> kPictures = {
        "block_v1.png", "block_v2.png", "block_v3.png", "block_v4.png", "block_v5.png",
        "block_v6.png", "block_v7.png", "block_v8.png", "block_s.png",  "block_m.png"};
    if (type < Block::TYPE_CRAFT_FIRST || type > Block::TYPE_CRAFT_M) return "";
    return kPictures[type - Block::TYPE_CRAFT_FIRST];
}

}  // namespace GimmickRules

}  // namespace KRV
