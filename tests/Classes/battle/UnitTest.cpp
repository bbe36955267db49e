/*
 * Checks a battle unit's numbers without opening a battle scene: how a unit is filled from a card,
 * a monster record or a boss record, and how attacks, heals and health changes move those numbers.
 * Two helpers build ready units by running InitStatus and then initData, and the tests then drive
 * the unit directly. An action comes in steps: attack or heal sets the state, calcDamage or
 * applyHeal changes hit points, and endAttack finishes the turn. World boss damage also lands in
 * ScenePuzzle's statics and in WorldBossResult, so the fixture resets that shared state.
 */
#include "battle/Unit.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "battle/ScenePuzzle.h"
#include "data/model/ModelRegistry.h"
#include "data/model/WorldBossResult.h"

namespace KRV {
namespace {

class UnitTest : public ::testing::Test {
  protected:
    // The statics are reset before a test as well as after it, so that a mode such as
    // MODE_WORLD_BOSS set in one test cannot steer the next.
    void SetUp() override { ScenePuzzle::resetStatics(); }
    void TearDown() override {
        ScenePuzzle::resetStatics();
        ModelRegistry::resetAll();
    }
    static g2d::RefPtr<Unit> monster(std::int64_t hp, int turn = 3, int atk = 100) {
        auto* unit = new Unit(501, Unit::SIDE_MONSTER, 0);
        const MonsterRecord record{501, 1, atk, 2, turn, hp, 1};
        unit->InitStatus(&record);
        unit->initData();
        // The smart pointer takes its own reference before release gives up the one from new. In
        // the opposite order the count would reach zero and the unit would be gone before it is
        // returned.
        g2d::RefPtr<Unit> held(unit);
        unit->release();
        return held;
    }
    static g2d::RefPtr<Unit> partyCard(int atk, int job = 2, int skill = 0, int skillTurns = 0) {
        auto* unit = new Unit(11, Unit::SIDE_PARTY, 0);
        FighterCard card;
        card.cardId = 11;
        card.totalAtk = atk;
        card.def = 5;
        card.totalHp = 900;
        card.cardClass = job;
        card.skill = skill;
        card.skillTurns = skillTurns;
        unit->InitStatus(&card);
        unit->initData();
        g2d::RefPtr<Unit> held(unit);
        unit->release();
        return held;
    }
};

TEST_F(UnitTest, StatisticsFromAnOwnedCardAndItsSkillGroup) {
    struct Case {
        int skill;
        int type;
        int turns;
    };
    // Skills fall into groups: 2 and 8 both give type 2, 13 and 20 both give 13, while 9 and 21
    // keep their own number. Skill 0 means no skill, so its turns read -1 although the card asks
    // for 4.
    for (const Case& c : {Case{0, 0, -1}, Case{2, 2, 4}, Case{8, 2, 4}, Case{9, 9, 4}, Case{13, 13, 4},
                          Case{20, 13, 4}, Case{21, 21, 4}}) {
        g2d::RefPtr<Unit> unit = partyCard(120, 3, c.skill, 4);
        EXPECT_EQ(unit->skillType, c.type) << c.skill;
        EXPECT_EQ(unit->skillTurn, c.turns) << c.skill;
        EXPECT_EQ(unit->skillTurnMax, c.turns) << c.skill;
    }
    g2d::RefPtr<Unit> unit = partyCard(120, 3);
    EXPECT_EQ(unit->atk, 120);
    EXPECT_EQ(unit->baseAtk, 120);
    EXPECT_EQ(unit->def, 5);
    EXPECT_EQ(unit->hp, 900);
    EXPECT_EQ(unit->job, 3);
    EXPECT_EQ(unit->weakJob, -1);
    EXPECT_TRUE(unit->getIsLive());

    Unit empty(11, Unit::SIDE_PARTY, 1);
    // The cast picks the card overload, since a bare nullptr would fit the monster overload too. A
    // missing card leaves a unit with 0 hit points that is not live.
    empty.InitStatus(static_cast<const FighterCard*>(nullptr));
    EXPECT_FALSE(empty.getIsLive());
    EXPECT_EQ(empty.hp, 0);
    Unit nobody(0, Unit::SIDE_MONSTER, 2);
    nobody.initData();
    EXPECT_FALSE(nobody.getIsLive());
    EXPECT_EQ(nobody.state, Unit::STATE_DEFEATED);
}

TEST_F(UnitTest, MonsterStatisticsAndItsTurnCounter) {
    g2d::RefPtr<Unit> unit = monster(800, 3);
    EXPECT_EQ(unit->job, Unit::MONSTER_JOB);
    EXPECT_EQ(unit->def, 0);
    EXPECT_EQ(unit->weakJob, 2);
    g2d::RefPtr<Unit> target = partyCard(10);
    // With a turn count of 3, the first two attacks just pass the turn. The third is the real one:
    // it marks the attack as due and stores the target, and endAttack then puts the counter back
    // to 3.
    for (int call = 1; call <= 2; ++call) {
        unit->attack(target.get());
        EXPECT_EQ(unit->state, Unit::STATE_ATTACK);
        EXPECT_EQ(unit->phase, Unit::PASSED_TURN_PHASE) << call;
        EXPECT_FALSE(unit->monsterAttackDue) << call;
        unit->endAttack();
    }
    unit->attack(target.get());
    EXPECT_TRUE(unit->monsterAttackDue);
    EXPECT_EQ(unit->phase, 0);
    EXPECT_EQ(unit->targets[0], target.get());
    unit->endAttack();
    EXPECT_EQ(unit->attackTurn, 3);
    EXPECT_EQ(unit->state, Unit::STATE_IDLE);
}

TEST_F(UnitTest, HealthBarNeverShowsZeroWhileStanding) {
    struct Case {
        std::int64_t hp;
        std::int64_t max;
        int percent;
    };
    // Any health above zero shows at least 5, so 1 of 1000000 gives 5 rather than 0. A maximum of
    // 0 gives 0 instead of a division by zero.
    for (const Case& c : {Case{1, 1000000, 5}, Case{0, 100, 0}, Case{50, 100, 50}, Case{100, 100, 100},
                          Case{7, 0, 0}, Case{0, 0, 0}, Case{4000000000LL, 8000000000LL, 50},
                          // a world boss's figures from the server can come near the 64-bit limit
                          Case{1, INT64_MAX, 5}, Case{INT64_C(1) << 62, INT64_MAX, 50}})
        EXPECT_EQ(Unit::healthPercent(c.hp, c.max), c.percent) << c.hp << "/" << c.max;
    g2d::RefPtr<Unit> unit = monster(1000);
    // setHP clamps to the range from 0 to the maximum: -50 becomes 0 and 5000 becomes 1000.
    unit->setHP(-50);
    EXPECT_EQ(unit->hp, 0);
    unit->setHP(5000);
    EXPECT_EQ(unit->hp, 1000);
}

TEST_F(UnitTest, WorldBossHitPointsAreHeldInSixtyFourBits) {
    ScenePuzzle::gameMode = ScenePuzzle::MODE_WORLD_BOSS;
    g2d::RefPtr<Unit> boss = monster(1);
    boss->applyBoss(BossRecord{501, 100, 9000000000LL, 5000000000LL, 1, 3, 2, -1});
    EXPECT_EQ(boss->hp, 5000000000LL);
    g2d::RefPtr<Unit> hero = partyCard(1000);
    hero->multiplier = 3;
    hero->targets = {boss.get(), nullptr, nullptr, nullptr};
    hero->calcDamage();
    // The hit is exactly 1000 x 3 = 3000. The 1.5 weakness factor that a job 2 card gets against a
    // plain monster() unit does not apply after applyBoss.
    EXPECT_EQ(boss->hp, 5000000000LL - 3000);
    EXPECT_EQ(boss->wbDamage, 3000);
    EXPECT_EQ(ScenePuzzle::hellGateDamage, 3000);
    EXPECT_EQ(WorldBossResult::inst().damageCount, 3000);
    EXPECT_GT(boss->hp, std::int64_t{2147483647});
}

TEST_F(UnitTest, SkillAttacksSetTheirFactorAndMarkDoomedTargets) {
    g2d::RefPtr<Unit> hero = partyCard(100);
    g2d::RefPtr<Unit> weak = monster(150);
    g2d::RefPtr<Unit> strong = monster(100000);
    hero->attackAll({weak.get(), strong.get(), nullptr, nullptr});
    EXPECT_EQ(hero->state, Unit::STATE_ATTACK_ALL);
    EXPECT_EQ(hero->phase, Unit::SKILL_PHASE);
    EXPECT_EQ(hero->multiplier, 2);
    EXPECT_TRUE(weak->isDoomed);  // 100 x 2 x 1.5 (weak to wizards) = 300 >= 150
    EXPECT_FALSE(strong->isDoomed);
    hero->isSuperSkill = true;
    // The super skill raises the factor from 2 to 8, so the hit is 100 x 8 x 1.5 = 1200. A null
    // target counts as 0 damage.
    EXPECT_EQ(hero->attackOne(strong.get()), 1200);
    EXPECT_EQ(hero->multiplier, 8);
    EXPECT_EQ(hero->getDamage(nullptr), 0);
}

TEST_F(UnitTest, AMonsterHealsAThirdOfItsAlly) {
    g2d::RefPtr<Unit> healer = monster(500, 1);
    g2d::RefPtr<Unit> ally = monster(1000);
    ally->setHP(100);
    healer->heal(ally.get());
    EXPECT_EQ(healer->state, Unit::STATE_HEAL);
    // heal sets the state, and applyHeal moves the hit points: the ally rises by 300, from 100 to
    // 400. The healer was built with a turn count of 1, which is what its counter reads after
    // endAttack.
    healer->applyHeal();
    EXPECT_EQ(ally->hp, 400);
    healer->endAttack();
    EXPECT_EQ(healer->attackTurn, 1);
}

}  // namespace
}  // namespace KRV
