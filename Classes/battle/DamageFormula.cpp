/*
 * Turns a DamageInput into the final whole-number blow. compute fixes the order: base damage,
 * defence, weakness bonus, a floor at zero, then the bonuses of the attacker's side. Each step
 * hands on a 32-bit integer, so moving a step changes the rounding as well as the size. Fractions
 * go through truncateToInt and whole factors through the saturating helpers, which stop at the
 * range limits and do not wrap.
 */
#include "battle/DamageFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KRV {

namespace {

constexpr int kSideParty = 0;
constexpr int kSideMonster = 1;
constexpr int kSideOpponent = 2;
// This is also the size of kTable; raising it without adding entries would leave zero bonuses at
// the end.
constexpr int kComboTableTop = 9;
constexpr float kComboAboveTable = 0.48f;
constexpr float kWeaknessBonus = 0.5f;
constexpr float kMonsterRageFactor = 1.2f;
constexpr int kPartyRageFactor = 2;

// Truncation towards zero, held to the 32-bit range so an extreme value cannot overflow the cast.
std::int32_t truncateToInt(float value) {
    constexpr float kTop = 2147483520.0f;  // largest float below 2^31
    // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    if (std::isnan(value)) return 0;
    if (value >= kTop) return std::numeric_limits<std::int32_t>::max();
    if (value <= -kTop) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

float DamageFormula::comboBonus(int combo) {
    static constexpr float kTable[kComboTableTop] = {0.10f, 0.20f, 0.25f, 0.30f, 0.35f,
                                                     0.40f, 0.42f, 0.44f, 0.46f};
    // Combo 1 gives 0.10, combo 9 gives 0.46, and from combo 10 on the bonus stays at 0.48.
    if (combo <= 0) return 0;
    if (combo > kComboTableTop) return kComboAboveTable;
    return kTable[combo - 1];
}

// The fraction is cut off, not rounded: 105 with 0.10 is 115.5 and becomes 115.
std::int32_t DamageFormula::addFraction(std::int32_t damage, float fraction) {
    const float d = static_cast<float>(damage);
    return truncateToInt(d + d * fraction);
}

std::int32_t DamageFormula::saturatingMultiply(std::int32_t damage, std::int64_t factor) {
    // The product is formed in 64 bits before clamping: 100000 * 30000 is held at 2147483647.
    const std::int64_t product = static_cast<std::int64_t>(damage) * factor;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        product, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t DamageFormula::saturatingAdd(std::int32_t total, std::int32_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Stones 1 to 4 help the job of the same number, and 5 to 8 help the job four lower, so stone 6
// serves job 2. Stones 11 and 12 help every job; any other number, 0 included, adds nothing.
float DamageFormula::stoneFraction(int stone, int job) {
    if (stone >= 1 && stone <= 4) return job == stone ? 0.05f : 0;
    if (stone >= 5 && stone <= 8) return job == stone - 4 ? 0.10f : 0;
    if (stone == 11) return 0.05f;
    if (stone == 12) return 0.10f;
    return 0;
}

std::int32_t DamageFormula::applyStones(std::int32_t damage, int job,
                                        const std::array<int, DamageInput::kStoneSlots>& stones,
                                        float setFactor) {
    // Stones compound, each working on the result of the one before: 1000 with two 10% stones
    // becomes 1100, then 1210.
    for (int stone : stones) {
        const float fraction = stoneFraction(stone, job);
        // Skipping a stone without effect also spares the trip through float, which cannot hold
        // every integer above 2^24 exactly.
        if (fraction == 0) continue;
        const float d = static_cast<float>(damage);
        damage = truncateToInt(d + (d * fraction) * setFactor);
    }
    return damage;
}

std::int32_t DamageFormula::baseDamage(const DamageInput& input) {
    // A monster's attack is taken as it is, without multiplier or combo bonus.
    if (input.attackerSide == kSideMonster) return input.attack;
    const std::int32_t raw = saturatingMultiply(input.attack, input.multiplier);
    return addFraction(raw, comboBonus(input.combo));
}

std::int32_t DamageFormula::partyCardBonuses(std::int32_t damage, const DamageInput& input) {
    // The set scales only what the stones add, not the blow itself: 50 percent gives 1.5, so a 10%
    // stone adds 15%.
    const float setFactor = input.cardSetPercent != 0 ? 1.0f + input.cardSetPercent / 100.0f : 1.0f;
    damage = applyStones(damage, input.attackerJob, input.stones, setFactor);
    const int special = input.specialDamage ? input.specialDamageX : 1;
    // specialDamageX needs its flag, but specialTimeDamageX and solderingFactor always multiply.
    // Their neutral value is 1, and a 0 in either wipes out the blow.
    damage = saturatingMultiply(damage, static_cast<std::int64_t>(special) * input.specialTimeDamageX);
    if (input.partyRage) damage = saturatingMultiply(damage, kPartyRageFactor);
    return saturatingMultiply(damage, input.solderingFactor);
}

std::int32_t DamageFormula::subtractDefence(std::int32_t damage, std::int32_t defence) {
    // A negative defence from the server adds to the blow; the sum may not wrap past the top.
    const std::int64_t left = static_cast<std::int64_t>(damage) - defence;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t DamageFormula::sideBonuses(std::int32_t damage, const DamageInput& input) {
    switch (input.attackerSide) {
        case kSideParty:
            return partyCardBonuses(damage, input);
        case kSideMonster:
            return input.monsterRage ? truncateToInt(damage * kMonsterRageFactor) : damage;
        case kSideOpponent:
            // The opponent's stones count without a card-set bonus, and none of the party's other
            // factors apply.
            return applyStones(damage, input.attackerJob, input.stones, 1.0f);
        default:
            return damage;
    }
}

std::int32_t DamageFormula::compute(const DamageInput& input) {
    // With attack 100, multiplier 3 and combo 2 the base is 360; defence 60 leaves 300, and a
    // weakness raises it to 450.
    std::int32_t damage = subtractDefence(baseDamage(input), input.targetDefence);
    if (input.targetWeakJob == input.attackerJob) damage = addFraction(damage, kWeaknessBonus);
    // The floor must come before the side bonuses: a negative blow times a negative factor would
    // come out as positive damage.
    damage = std::max(damage, 0);
    // A negative factor from the server must not turn a blow into a heal.
    return std::max(sideBonuses(damage, input), 0);
}

}  // namespace KRV
