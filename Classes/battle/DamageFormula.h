#pragma once

#include <array>
#include <cstdint>

namespace KRV {

// Everything one blow's damage depends on, gathered so the rule can be checked without a battle.
struct DamageInput {
    static constexpr int kStoneSlots = 4;

    int attackerSide = 0;  // 0 party card, 1 monster, 2 opponent's card
    int attackerJob = 0;
    int attack = 0;
    int multiplier = 0;  // cards only
    int combo = -1;      // the battle's combo of the turn
    int targetDefence = 0;
    int targetWeakJob = -1;
    // Stone kinds of the attacker's side (the player's for side 0, the opponent's for side 2).
    std::array<int, kStoneSlots> stones{};
    int cardSetPercent = 0;  // 0 while no card-set bonus is active
    bool specialDamage = false;
    int specialDamageX = 1;
    int specialTimeDamageX = 1;
    bool partyRage = false;
    bool monsterRage = false;
    int solderingFactor = 1;
};

// The damage rule of the battle: 32-bit integers with single-precision factors, truncated towards zero
// after each factor. Sums and products that would leave the 32-bit range saturate instead of
// overflowing, and a blow is never below 0.
class DamageFormula {
  public:
    DamageFormula() = delete;

    static std::int32_t compute(const DamageInput& input);
    // The combo bonus fraction: none up to 0, a table up to 9, then a flat 48 percent.
    static float comboBonus(int combo);
    // d + d * factor, truncated.
    static std::int32_t addFraction(std::int32_t damage, float fraction);
    static std::int32_t applyStones(std::int32_t damage, int job,
                                    const std::array<int, DamageInput::kStoneSlots>& stones, float setFactor);
    static std::int32_t saturatingMultiply(std::int32_t damage, std::int64_t factor);
    static std::int32_t saturatingAdd(std::int32_t total, std::int32_t amount);
    // d - defence, held to the 32-bit range.
    static std::int32_t subtractDefence(std::int32_t damage, std::int32_t defence);

  private:
    static std::int32_t baseDamage(const DamageInput& input);
    static std::int32_t partyCardBonuses(std::int32_t damage, const DamageInput& input);
    static std::int32_t sideBonuses(std::int32_t damage, const DamageInput& input);
    static float stoneFraction(int stone, int job);
};

}  // namespace KRV
