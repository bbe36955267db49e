/*
 * Works out walk times and targets from the arguments alone, keeping no state between calls.
 */
#include "battle/BattleField.h"

#include <algorithm>

namespace KRV {

namespace {

using SearchOrder = std::array<int, 4>;

constexpr SearchOrder kFrontOrder = {0, 2, 1, 3};
constexpr SearchOrder kBackOrder = {1, 3, 0, 2};

}  // namespace

float BattleField::walkSeconds(bool devilCastle, bool firstArea) {
    return devilCastle && firstArea ? kDevilFloorWalkSeconds : kWalkSeconds;
}

int BattleField::partyTargetSlot(int attackerSlot, int aimedSlot, const SlotStates& monsters) {
    if (aimedSlot >= 0 && aimedSlot < static_cast<int>(monsters.size()) && monsters[aimedSlot].canBeHit())
        return aimedSlot;
    // Takes the first hittable slot in the given order. The orders name slots 0 to 3, so a monster
    // in slots 4 to 7 is struck only when aimed at.
    auto firstHittable = [&monsters](const int* begin, const int* end) {
        const int* found =
            std::find_if(begin, end, [&monsters](int slot) { return monsters[slot].canBeHit(); });
        return found == end ? -1 : *found;
    };
    // With monsters 1 and 2 hittable, attacker 0 strikes 2 and attacker 3 strikes 1. Attackers
    // outside slots 0 to 4 try slot 0 alone.
    if (attackerSlot == 0 || attackerSlot == 1 || attackerSlot == 4)
        return firstHittable(kFrontOrder.begin(), kFrontOrder.end());
    if (attackerSlot == 2 || attackerSlot == 3) return firstHittable(kBackOrder.begin(), kBackOrder.end());
    return monsters[0].canBeHit() ? 0 : -1;
}

int BattleField::monsterTargetSlot(const SlotStates& party, int partyCount) {
    const int count = std::clamp(partyCount, 0, static_cast<int>(party.size()));
    // Tests standing() and not canBeHit(), so a doomed fighter is still chosen.
    for (int slot = 0; slot < count; ++slot)
        if (party[slot].standing()) return slot;
    return -1;
}

int BattleField::highestStandingSlot(const SlotStates& side, int count) {
    for (int slot = std::clamp(count, 0, static_cast<int>(side.size())) - 1; slot >= 0; --slot)
        if (side[slot].standing()) return slot;
    return -1;
}

}  // namespace KRV
