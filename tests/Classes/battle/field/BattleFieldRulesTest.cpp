/*
 * Checks battle rules that need no opened scene: who strikes whom, how long a walk lasts, how
 * health pools change and are written, how strikes are divided, and how bodies breathe and fade.
 * Plain values go into static functions and the results are compared, often from a table of cases.
 * Rows of fighters are written as short strings, which slots() turns into the states the targeting
 * functions take. No test leaves anything behind for another, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleField.h"
#include "battle/PartyHealth.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitPresentation.h"

namespace KRV {
namespace {

// Slots given as a string: '.' empty, 'a' alive, 'x' dead, 'd' alive but doomed.
SlotStates slots(const std::string& text) {
    SlotStates states;
    // A text shorter than the row leaves the remaining slots empty, and a longer one is cut at the
    // row's end.
    for (std::size_t slot = 0; slot < text.size() && slot < states.size(); ++slot) {
        const char c = text[slot];
        if (c == '.') continue;
        // A doomed fighter still counts as alive: 'd' gives {true, true, true}, 'a' {true, true,
        // false} and 'x' {true, false, false}.
        states[slot] = {true, c != 'x', c == 'd'};
    }
    return states;
}

TEST(BattleFieldTest, APartyFighterStrikesTheAimOrTheFirstHittableMonsterOfItsSlotOrder) {
    struct Case {
        int attacker;
        int aimed;
        std::string monsters;
        int target;
    };
    // An aim of -1 means none, and a result of -1 means nobody to strike. The order depends on the
    // attacker: in a full row attacker 0 takes slot 0 but attacker 2 takes slot 1. Attacker 5
    // tries slot 0 alone, so "xaaa" gives it nobody although three still stand.
    const std::vector<Case> cases = {
        {0, -1, "aaaa", 0}, {1, -1, "xaaa", 2},  {4, -1, "x.xa", 3}, {2, -1, "aaaa", 1},
        {3, -1, "axax", 0},  // slots 1 and 3 dead: slot 0
        {3, -1, "adaa", 3},  // a doomed monster is passed over
        {0, 3, "aaaa", 3},   // the aim wins
        {0, 3, "aaad", 0},   // an aim on a doomed monster is ignored
        {2, 1, "aaax", 1},  {5, -1, "xaaa", -1}, {5, -1, "aaaa", 0}, {1, -1, "xxxx", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleField::partyTargetSlot(c.attacker, c.aimed, slots(c.monsters)), c.target)
            << c.attacker << " " << c.monsters << " aim " << c.aimed;
}

TEST(BattleFieldTest, MonstersAndPlayerAgainstPlayerCardsPickTheirEnds) {
    // Monsters take the lowest living slot: in ".xaa" slot 0 is empty and slot 1 dead, so slot 2
    // is struck. The highest-slot search below runs from the other end, and its second argument
    // caps it, so a full row limited to 5 gives slot 4.
    EXPECT_EQ(BattleField::monsterTargetSlot(slots(".xaa"), 4), 2);
    EXPECT_EQ(BattleField::monsterTargetSlot(slots("...."), 4), -1);
    EXPECT_EQ(BattleField::monsterTargetSlot(slots("xxxxa"), 4), -1);  // beyond the party's slots
    EXPECT_EQ(BattleField::highestStandingSlot(slots("aaaaaaaa"), 8), 7);
    EXPECT_EQ(BattleField::highestStandingSlot(slots("aa.a.x.."), 8), 3);
    EXPECT_EQ(BattleField::highestStandingSlot(slots("aaaaaaaa"), 5), 4);
    EXPECT_EQ(BattleField::highestStandingSlot(slots("xx"), 8), -1);
    EXPECT_FLOAT_EQ(BattleField::walkSeconds(false, true), 3.0f);
    EXPECT_FLOAT_EQ(BattleField::walkSeconds(true, false), 3.0f);
    // One flag alone leaves the walk at 3 s; only both together double it.
    EXPECT_FLOAT_EQ(BattleField::walkSeconds(true, true), 6.0f);
}

TEST(PartyHealthTest, PoolsStayBetweenZeroAndTheirMaximum) {
    struct Case {
        std::int64_t pool;
        std::int64_t amount;
        bool heal;
        std::int64_t after;
    };
    const std::int64_t max = 1000;
    // Negative amounts change nothing, so a heal cannot hurt and a blow cannot heal. A pool
    // already above its maximum is brought down to it even by a blow of 0: 1200 becomes 1000.
    const std::vector<Case> cases = {
        {500, 200, true, 700}, {900, 300, true, 1000}, {500, -50, true, 500},  {500, 200, false, 300},
        {100, 300, false, 0},  {500, -50, false, 500}, {1200, 0, false, 1000}, {0, INT64_MAX, true, 1000},
    };
    for (const Case& c : cases) {
        const std::int64_t after =
            c.heal ? PartyHealth::healed(c.pool, max, c.amount) : PartyHealth::damaged(c.pool, max, c.amount);
        EXPECT_EQ(after, c.after) << c.pool << (c.heal ? " + " : " - ") << c.amount;
    }
    // Far beyond 32 bits, so the percentage has to be worked out in 64. A maximum of 0 gives 0
    // percent instead of a division by zero.
    const std::int64_t bossSized = 9'000'000'000'000LL;
    EXPECT_EQ(PartyHealth::percentOf(bossSized / 2, bossSized), 50);
    EXPECT_EQ(PartyHealth::percentOf(5, 0), 0);
    EXPECT_EQ(PartyHealth::poolText(700, 1000, false, false), "700/1000");
    // Either flag alone is enough to drop the maximum from the text.
    EXPECT_EQ(PartyHealth::poolText(700, 1000, true, false), "700");
    EXPECT_EQ(PartyHealth::poolText(700, 1000, false, true), "700");
}

TEST(PartyHealthTest, DevilsAndSkullsStrikeAsSeparateShares) {
    using Shares = std::vector<float>;
    // The first count's share comes before the second's, and a count of 0 adds no entry. Larger
    // counts stop at the full 1.0.
    EXPECT_EQ(PartyHealth::strikeShares(2, 1), (Shares{0.7f, 0.3f}));
    EXPECT_EQ(PartyHealth::strikeShares(1, 0), (Shares{0.4f}));
    EXPECT_EQ(PartyHealth::strikeShares(7, 0), (Shares{1.0f}));
    EXPECT_EQ(PartyHealth::strikeShares(0, 4), (Shares{0.9f}));
    EXPECT_EQ(PartyHealth::strikeShares(0, 9), (Shares{1.0f}));
    EXPECT_TRUE(PartyHealth::strikeShares(0, 0).empty());
    // 2001 x 0.3 is 600.3, and the fraction is dropped.
    EXPECT_EQ(PartyHealth::shareOf(2001, 0.3f), 600);
}

TEST(UnitPresentationTest, BreathingAndFadingFollowTheirTickTables) {
    std::vector<float> breath;
    // A step lasts 4 ticks and changes the height by 0.007. Tick 16 is the lowest point, 1 - 4 x
    // 0.007 = 0.972, and tick 32 is back at 1, so the nine samples cover one full breath.
    for (int tick = 0; tick < 36; tick += 4) breath.push_back(UnitPresentation::idleScaleY(tick, 0, 1.0f));
    const std::vector<float> expected = {1.0f, 0.993f, 0.986f, 0.979f, 0.972f, 0.979f, 0.986f, 0.993f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(breath[i], expected[i], 1e-5) << i;
    // A body drawn at 0.6 breathes around 0.6; a cycle started at step 2 is two steps on.
    EXPECT_NEAR(UnitPresentation::idleScaleY(16, 0, 0.6f), (1.0f - 4 * 0.007f) * 0.6f, 1e-6);
    EXPECT_NEAR(UnitPresentation::idleScaleY(0, 2, 1.0f), breath[2], 1e-6);

    std::vector<int> fade;
    for (int tick = 0; tick < UnitPresentation::kDefeatTicks; ++tick)
        fade.push_back(UnitPresentation::defeatOpacity(tick));
    // Each tick takes 25 off 255. The last one still leaves 30, so the fade itself does not reach
    // 0. Comparing whole vectors also fixes the length at ten ticks.
    EXPECT_EQ(fade, (std::vector<int>{255, 230, 205, 180, 155, 130, 105, 80, 55, 30}));

    // The flag turns the push round: a party fighter moves by -5 with it and by 5 without, and a
    // monster goes the opposite way to the party.
    EXPECT_FLOAT_EQ(UnitPresentation::knockbackOffset(Unit::SIDE_MONSTER, true), 5);
    EXPECT_FLOAT_EQ(UnitPresentation::knockbackOffset(Unit::SIDE_PARTY, true), -5);
    EXPECT_FLOAT_EQ(UnitPresentation::knockbackOffset(Unit::SIDE_PARTY, false), 5);
    EXPECT_FLOAT_EQ(UnitPresentation::breathingScale(ScenePuzzle::MODE_PVP, Unit::SIDE_MONSTER), 0.6f);
    EXPECT_FLOAT_EQ(UnitPresentation::breathingScale(ScenePuzzle::MODE_RAID, Unit::SIDE_MONSTER), 1.0f);
    EXPECT_FLOAT_EQ(UnitPresentation::breathingScale(ScenePuzzle::MODE_WORLD_BOSS, Unit::SIDE_PARTY), 0.7f);
    EXPECT_FLOAT_EQ(UnitPresentation::partyBodyScale(ScenePuzzle::MODE_RAID), 0.8f);
}

}  // namespace
}  // namespace KRV
