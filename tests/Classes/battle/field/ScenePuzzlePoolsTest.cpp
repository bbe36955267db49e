/*
 * Checks the party's shared HP pool and the choice of fighters in an opened quest battle. Damage,
 * heals, devil strikes and drains all act on the one pool, and the bar is compared with it after
 * each step. The targeting and touch tests change the aim, the doomed mark or a fighter's state
 * and ask again, so every answer depends on the steps before it.
 */
#include <gtest/gtest.h>

#include "battle/Unit.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

class ScenePuzzlePoolsTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        // 1000 + 1000 + 500 + 500 gives the maximum of 3000 that the tests count from.
        data->questParty = {{0, card(11, 100, 1000, 1)},
                            {1, card(12, 100, 1000, 2)},
                            {2, card(13, 100, 500, 3)},
                            {3, card(14, 100, 500, 4)}};
    }
};

TEST_F(ScenePuzzlePoolsTest, HealsAndBlowsRedrawTheBarAndNeverLeaveTheRange) {
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(battle->partyHpMax(), 3000);
    battle->damageParty(2200);
    battle->showPartyDamage();
    EXPECT_EQ(battle->partyBar().text, "800/3000");
    EXPECT_TRUE(battle->partyBar().low);
    // 800 of 3000 is 26.67 percent, and the bar is filled by whole percents cut down, hence 0.26.
    EXPECT_NEAR(battle->partyBar().fill, 0.26f, 1e-6);
    battle->healParty(5000);
    EXPECT_EQ(battle->partyHP(), 3000);
    EXPECT_EQ(battle->partyHpShown(), 3000);
    EXPECT_FALSE(battle->partyBar().low);
    EXPECT_FLOAT_EQ(battle->partyBar().fill, 1.0f);
    // A negative heal must not work as damage.
    battle->healParty(-100);
    EXPECT_EQ(battle->partyHP(), 3000);
}

TEST_F(ScenePuzzlePoolsTest, TwoDevilsAndASkullEmptyThePoolInTwoBlows) {
    ASSERT_NE(open(), nullptr);
    battle->addDevilStrikes(2, 1);
    battle->showDevilAttack(0);
    EXPECT_EQ(battle->partyHP(), 0);
    EXPECT_EQ(battle->partyBar().text, "0/3000");
    // The strike is spent: a second call takes nothing more from a refilled pool.
    battle->healParty(3000);
    battle->showDevilAttack(0);
    EXPECT_EQ(battle->partyHP(), 3000);
}

TEST_F(ScenePuzzlePoolsTest, ADrainHealsTheDrainingSideASecondLater) {
    ASSERT_NE(open(), nullptr);
    // Makes room for the drain, so 2000 before the delay and 2250 after it can be told apart from
    // a capped heal.
    battle->damageParty(1000);
    battle->drainHP(0, 250);
    seconds(0.9f);
    EXPECT_EQ(battle->partyHP(), 2000);
    seconds(0.2f);
    EXPECT_EQ(battle->partyHP(), 2250);
}

TEST_F(ScenePuzzlePoolsTest, TargetsFollowTheAimUntilItsMonsterIsDoomed) {
    ASSERT_NE(open(), nullptr);
    Unit* back = ScenePuzzle::userUnit[3];
    Unit* aimed = ScenePuzzle::enemyUnit[2];
    EXPECT_EQ(battle->getTarget(back), ScenePuzzle::enemyUnit[1]);
    battle->setAim(aimed);
    EXPECT_EQ(battle->aimedUnit(), aimed);
    EXPECT_EQ(battle->getTarget(back), aimed);
    // A doomed monster is passed over although its state is not yet defeated, so the choice falls
    // back to the one made without an aim.
    aimed->isDoomed = true;
    EXPECT_EQ(battle->getTarget(back), ScenePuzzle::enemyUnit[1]);
    ScenePuzzle::enemyUnit[1]->setState(Unit::STATE_DEFEATED);
    ScenePuzzle::enemyUnit[3]->setState(Unit::STATE_DEFEATED);
    // Slots 1 and 3 are defeated and slot 2 is doomed, which leaves only slot 0.
    EXPECT_EQ(battle->getTarget(back), ScenePuzzle::enemyUnit[0]);
    EXPECT_EQ(battle->getTarget(ScenePuzzle::enemyUnit[0]), ScenePuzzle::userUnit[0]);
    battle->setAim(nullptr);
    EXPECT_EQ(battle->aimedUnit(), nullptr);
    EXPECT_EQ(battle->getTarget(nullptr), nullptr);
}

TEST_F(ScenePuzzlePoolsTest, ATouchFindsTheLivingFighterUnderIt) {
    ASSERT_NE(open(), nullptr);
    battle->rePositionUnits();
    Unit* leader = ScenePuzzle::userUnit[0];
    leader->setPosition(g2d::Vec2(34, 375));
    EXPECT_EQ(battle->getLocatedUnit(g2d::Vec2(34, 400)), leader);
    Unit* monster = ScenePuzzle::enemyUnit[0];
    EXPECT_EQ(battle->getLocatedUnit(monster->getPosition() + g2d::Vec2(0, 10)), monster);
    monster->setState(Unit::STATE_DEFEATED);
    // The monster has not moved, so its state alone makes the same touch miss.
    EXPECT_EQ(battle->getLocatedUnit(monster->getPosition() + g2d::Vec2(0, 10)), nullptr);
    EXPECT_EQ(battle->getLocatedUnit(g2d::Vec2(160, 100)), nullptr);
}

}  // namespace
}  // namespace KRV
