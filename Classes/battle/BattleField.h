#pragma once

#include <array>

namespace KRV {

// What the target rules see of one fighter slot.
struct SlotState {
    bool present = false;
    bool alive = false;
    bool doomed = false;

    // A fighter that still stands and is not already going down this turn.
    bool canBeHit() const { return present && alive && !doomed; }
    bool standing() const { return present && alive; }
};

using SlotStates = std::array<SlotState, 8>;

// The field between the board and the fighters: how long a walk between areas lasts and whom
// a fighter strikes.
class BattleField {
  public:
    static constexpr float kWalkSeconds = 3.0f;
    static constexpr float kDevilFloorWalkSeconds = 6.0f;
    static constexpr double kWalkFrameInterval = 1.0 / 60;
    static constexpr double kFrameInterval = 1.0 / 30;
    static constexpr float kPartyWalkDistance = 160;
    static constexpr float kPartyWalkSeconds = 0.5f;

    BattleField() = delete;

    // The walk into a devil's-castle floor takes longer: the floor banner stays up for it.
    static float walkSeconds(bool devilCastle, bool firstArea);
    // The monster slot a party fighter in this slot strikes, or -1: the aimed monster (aimedSlot,
    // -1 for none) first, then an order that depends on the attacker's slot.
    static int partyTargetSlot(int attackerSlot, int aimedSlot, const SlotStates& monsters);
    // A monster strikes the first party fighter that stands, from slot 0 up; -1 for none.
    static int monsterTargetSlot(const SlotStates& party, int partyCount);
    // In player against player a card strikes the other side's highest standing slot; -1 for none.
    static int highestStandingSlot(const SlotStates& side, int count);
};

}  // namespace KRV
