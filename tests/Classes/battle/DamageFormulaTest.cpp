/*
 * Pins the damage formula with tables of inputs and exact integer results. Each row starts from a
 * plain card, changes the few fields it is about and passes the result to DamageFormula::compute,
 * so a wrong number points at one step of the rule. The first table covers the order of the steps
 * and their truncation, the second covers extreme defences and factors, and the last test checks
 * the combo percentages that the first table relies on.
 */
#include "battle/DamageFormula.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace KRV {
namespace {

// A card of side 0 and job 1 with the three numbers that start the calculation. Defence, stones
// and special factors keep the defaults of DamageInput, so a row has to set the ones it needs.
DamageInput partyCard(int attack, int multiplier, int combo) {
    DamageInput input;
    input.attackerSide = 0;
    input.attackerJob = 1;
    input.attack = attack;
    input.multiplier = multiplier;
    input.combo = combo;
    return input;
}

struct Case {
    std::string name;
    DamageInput input;
    std::int32_t expected;
};

// Works on its own copy of the input and returns it, which lets a row be written as one
// expression. The plain function pointer accepts lambdas without captures only, so values have to
// be written inside the lambda.
DamageInput with(DamageInput input, void (*change)(DamageInput&)) {
    change(input);
    return input;
}

TEST(DamageFormulaTest, FollowsTheRuleStepByStep) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        // 500, +25 % = 625, -20 = 605, x1.5 = 907.5 -> 907
        {"combo, defence and weakness",
         with(partyCard(100, 5, 3),
              [](DamageInput& d) {
                  d.targetDefence = 20;
                  d.targetWeakJob = 1;
              }),
         907},
        {"no combo at 0", partyCard(100, 1, 0), 100},
        {"no combo between turns", partyCard(100, 1, -1), 100},
        {"combo 1 truncates 36.3", partyCard(33, 1, 1), 36},
        {"combo 9", partyCard(100, 1, 9), 146},
        {"combo 10 is 48 percent", partyCard(100, 1, 10), 148},
        {"combo 40 is still 48 percent", partyCard(100, 1, 40), 148},
        {"weakness truncates 52.5", with(partyCard(35, 1, 0), [](DamageInput& d) { d.targetWeakJob = 1; }),
         52},
        {"defence above attack gives 0",
         with(partyCard(10, 1, 0),
              [](DamageInput& d) {
                  // The difference is 10 - 50 = -40. The weakness factor is set as well, to show
                  // that it does not turn a negative difference into damage.
                  d.targetDefence = 50;
                  d.targetWeakJob = 1;
              }),
         0},
        // 1000 -> 1050 -> 1155 -> 1212 (1212.75) -> 1333 (1333.2)
        {"stones in slot order",
         with(partyCard(1000, 1, 0),
              [](DamageInput& d) {
                  d.stones = {1, 5, 11, 12};
              }),
         1333},
        {"stones of other jobs and kinds 9 and 10 do nothing",
         with(partyCard(1000, 1, 0),
              [](DamageInput& d) {
                  d.stones = {2, 6, 9, 10};
              }),
         1000},
        {"card set scales the stone bonus",
         with(partyCard(1000, 1, 0),
              [](DamageInput& d) {
                  // The set raises the stone's own bonus, not the attack: 5 % x 1.2 = 6 %, so 1000
                  // becomes 1060. Adding 20 % to the attack itself would give far more.
                  d.stones = {1, 0, 0, 0};
                  d.cardSetPercent = 20;
              }),
         1060},
        {"card set alone adds nothing",
         with(partyCard(1000, 1, 0), [](DamageInput& d) { d.cardSetPercent = 20; }), 1000},
        {"special attack, special time, rage, soldering",
         with(partyCard(100, 1, 0),
              [](DamageInput& d) {
                  // The factors multiply one another, and the rage counts as 2: 100 x 3 x 2 x 2 x
                  // 2 = 2400.
                  d.specialDamage = true;
                  d.specialDamageX = 3;
                  d.specialTimeDamageX = 2;
                  d.partyRage = true;
                  d.solderingFactor = 2;
              }),
         2400},
        {"special factor ignored unless bought",
         with(partyCard(100, 1, 0), [](DamageInput& d) { d.specialDamageX = 3; }), 100},
        {"monster ignores multiplier and combo",
         with(partyCard(300, 5, 9),
              [](DamageInput& d) {
                  // Multiplier 5 and combo 9 are left in the input on purpose. The result is
                  // plainly 300 - 50 = 250.
                  d.attackerSide = 1;
                  d.attackerJob = 4;
                  d.targetDefence = 50;
              }),
         250},
        {"monster rage",
         with(partyCard(300, 0, 0),
              [](DamageInput& d) {
                  d.attackerSide = 1;
                  d.monsterRage = true;
              }),
         360},
        {"monster rage leaves party factors out",
         with(partyCard(100, 0, 0),
              [](DamageInput& d) {
                  // Rage of the party and stone 11 would both raise a card's blow. On side 1 they
                  // leave the 100 as it is.
                  d.attackerSide = 1;
                  d.partyRage = true;
                  d.stones = {11};
              }),
         100},
        {"opponent card: stones without the set factor",
         with(partyCard(1000, 1, 0),
              [](DamageInput& d) {
                  // Stone 1 gives 5 %, so 1000 becomes 1050. With the set factor it would be 1075,
                  // and the party's rage would double it.
                  d.attackerSide = 2;
                  d.stones = {1, 0, 0, 0};
                  d.cardSetPercent = 50;
                  d.partyRage = true;
              }),
         1050},
        {"overflowing product saturates", partyCard(2000000000, 5, 0), kMax},
        {"saturated damage stays at the top",
         with(partyCard(2000000000, 2, 10),
              [](DamageInput& d) {
                  // The product 2000000000 x 2 is already past the 32-bit range, so the combo and
                  // both doublings meet a value at the limit and must not wrap it round.
                  d.specialTimeDamageX = 2;
                  d.partyRage = true;
              }),
         kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(DamageFormula::compute(c.input), c.expected) << c.name;
}

// Defences and factors come from the server: whatever they hold, a blow stays within 0..int max.
TEST(DamageFormulaTest, HostileDefencesAndFactorsKeepTheBlowInRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Takes the input by value, so the shared monster and opponent below stay unchanged from row
    // to row.
    const auto defence = [](DamageInput input, std::int32_t value) {
        input.targetDefence = value;
        return input;
    };
    DamageInput monster = partyCard(10, 0, 0);
    monster.attackerSide = 1;
    monster.attackerJob = 4;
    DamageInput opponent = partyCard(2000000000, 1, 0);
    opponent.attackerSide = 2;
    // The sums have to be formed in more than 32 bits: 10 - kMin is 2147483658, just above kMax,
    // and kMin - kMax is far below kMin. The first is held at the top, the second gives 0.
    const Case cases[] = {
        {"a negative defence adds to the blow", defence(partyCard(100, 1, 0), -50), 150},
        {"the most negative defence saturates", defence(partyCard(2000000000, 1, 0), kMin), kMax},
        {"a monster against the most negative defence", defence(monster, kMin), kMax},
        {"an opponent's card past the top", defence(opponent, -500000000), kMax},
        {"weakness after a saturated sum",
         with(defence(partyCard(2000000000, 1, 0), kMin), [](DamageInput& d) { d.targetWeakJob = 1; }), kMax},
        {"the largest defence leaves nothing", defence(partyCard(2000000000, 1, 10), kMax), 0},
        {"the largest defence against the smallest attack", defence(partyCard(kMin, 1, 0), kMax), 0},
        {"a negative special-time factor deals nothing",
         with(partyCard(100, 1, 0), [](DamageInput& d) { d.specialTimeDamageX = -2; }), 0},
        {"a negative soldering factor deals nothing",
         with(partyCard(100, 1, 0), [](DamageInput& d) { d.solderingFactor = -3; }), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DamageFormula::compute(c.input), c.expected) << c.name;
}

TEST(DamageFormulaTest, ComboBonusTable) {
    const float expected[] = {0, 0.10f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.42f, 0.44f, 0.46f, 0.48f};
    for (int combo = 0; combo <= 10; ++combo)
        EXPECT_FLOAT_EQ(DamageFormula::comboBonus(combo), expected[combo]);
    // A combo of -1 stands for the time between turns and has to be caught before any table
    // lookup.
    EXPECT_FLOAT_EQ(DamageFormula::comboBonus(-1), 0);
}

}  // namespace
}  // namespace KRV
