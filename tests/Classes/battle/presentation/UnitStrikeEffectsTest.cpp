/*
 * Plays fighters' strikes, skills, heals and auras on a real layer and checks which pieces are
 * drawn and on which tick they come and go. For a strike, striker() makes the attacker and its
 * targets, startAttack() picks the attack by its state, and play() steps the layer and the fighter
 * until it is idle, noting what it saw in a Timeline. The expected ticks stand in one table, which
 * is run with the effect art, without it and with an empty sheet. Tests that loop over cases
 * rebuild the fixture for each one, and art has to be loaded before the fighters are made.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "battle/BattleSprite.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitEffects.h"
#include "battle/UnitPresentation.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/BattleFixture.h"
#include "tests/Classes/battle/EffectSheet.h"

namespace KRV {
namespace {

// Far above the slowest case, which is idle on tick 65. A strike that never ends leaves -1 in its
// Timeline and fails the test instead of looping forever.
constexpr int kTickLimit = 200;

using battletest::kEffectFrameTicks;
using battletest::kEffectSheetAnimations;
constexpr int kFrameTicks = kEffectFrameTicks;

// The sprites of the sheet a holder shows, by their place on the sheet's picture.
std::vector<float> shownSheetSprites(const g2d::Node* holder) {
    // Each sprite of the test sheet is one pixel wide, so the left edge of its rectangle is also
    // its index. Hidden children are left out: a holder keeps the pictures of all its frames and
    // shows one at a time.
    std::vector<float> shown;
    for (g2d::Node* child : holder->getChildren())
        if (auto* sprite = dynamic_cast<g2d::Sprite*>(child); sprite && sprite->isVisible())
            shown.push_back(sprite->getTextureRect().origin.x);
    return shown;
}

// One strike: the first fields set up the fight, the later ones hold what play() should report.
// Tests that only need the set-up pass zeros for the expected ticks.
struct StrikeCase {
    const char* name;
    int side;
    int attackKind;
    int state;  // the attack started: plain, every target or one strong strike
    int gameMode;
    // Targets fill the slots from 0 upwards, and the remaining slots stay null.
    int targets;
    int projectiles;  // pieces in flight right after the strike starts
    int landsOnTick;  // the tick on which phase 1 (damage dealt) is first seen
    int idleOnTick;   // the tick after which the fighter stands idle again
    bool strikeAnimation = true;
};

// How the battle drives a fighter: one frame of actions, then the fighter's own tick.
struct Timeline {
    // Here and for the idle tick, -1 means that the moment was never seen. Ticks are counted from
    // 1, so a check for more than 0 is enough to tell.
    int landsOnTick = -1;
    int idleOnTick = -1;
    int projectilesAtLaunch = 0;
    bool strikeShown = false;
};

class UnitStrikeEffectsTest : public battletest::BattleFixture {
  protected:
    // The sheets as the game loads them, with only the battle-effect sheet on disk.
    void loadEffectSheet(int animations = kEffectSheetAnimations) {
        battletest::loadEffectSheet(folder, animations);
    }

    // Has to run before the fighters are made, since they build their effects from what is loaded
    // then. A test that leaves it out runs with the art missing.
    void addEffectArt() {
        loadEffectSheet();
        for (const char* name : {"light_2.png", "light_3.png", "heal_0.png"}) addFrame(name);
        addCharMap("number_1.png");
    }

    // The battle's tick: a frame of actions, then the effect group.
    static void ticks(int count) {
        // Actions move first and the effect group second, so one step is one frame for both. The
        // fighter's own animate() is not part of it and is called by the tests that need it.
        for (int i = 0; i < count; ++i) {
            frames(1);
            ZR_ENGINE::ZR_Engine::updateAnimation(UnitEffects::kEffectGroup);
        }
    }

    Unit* fighter(int side, int slot, int job, int kind, const g2d::Vec2& at) {
        // The new unit starts with one reference, held here. The layer takes its own in
        // addChild(), so the release() after it leaves the layer as the only owner and the
        // returned pointer is good for as long as the unit stays on the layer.
        auto* made = new Unit(7, side, slot);
        made->job = job;
        made->attackKind = kind;
        made->atk = 100;
        // A million hit points against an attack of 100 keep every target alive, so a strike can
        // be timed without a death cutting in.
        made->hp = made->maxHp = 1000000;
        made->attackTurn = made->attackTurnMax = 1;
        layer->addChild(made);
        made->release();
        made->initData();
        made->setState(Unit::STATE_IDLE);
        made->setPosition(at);
        return made;
    }

    Unit* striker(const StrikeCase& row) {
        // The mode is a static member of the scene and is set before any fighter is made. It is
        // what separates the world boss's stomp from an ordinary monster's blow.
        ScenePuzzle::gameMode = row.gameMode;
        const bool monster = row.side == Unit::SIDE_MONSTER;
        Unit* attacker = fighter(row.side, 0, monster ? Unit::MONSTER_JOB : 1, row.attackKind,
                                 monster ? g2d::Vec2(240, 400) : g2d::Vec2(60, 380));
        attacker->multiplier = 1;  // one block of its colour in the chain
        for (int slot = 0; slot < row.targets; ++slot) {
            // Targets stand in a column 20 apart: slots 0 to 3 are at heights 300, 320, 340 and
            // 360.
            const float y = 300 + 20.0f * static_cast<float>(slot);
            Unit* target = monster
                               ? fighter(Unit::SIDE_PARTY, slot, 1, 1, g2d::Vec2(60, y))
                               : fighter(Unit::SIDE_MONSTER, slot, Unit::MONSTER_JOB, 1, g2d::Vec2(240, y));
            targets[slot] = target;
            // Cards under attack are also entered in the scene's static party, the place where the
            // battle itself keeps them. Monsters are handed to the attacker through the targets
            // array only.
            if (monster) ScenePuzzle::userUnit[slot] = target;
        }
        return attacker;
    }

    // The strong strike takes the first target alone. The other two take the whole array, null
    // slots included, and any state not named here falls through to the plain attack.
    void startAttack(Unit& attacker, int state) {
        if (state == Unit::STATE_ATTACK_ALL)
            attacker.attackAll(targets);
        else if (state == Unit::STATE_ATTACK_ONE)
            attacker.attackOne(targets[0]);
        else
            attacker.attack(targets);
    }

    // A piece may remain in the attacker's array after it has left the layer, so only pieces that
    // still have a parent count as flying.
    static int projectilesInFlight(const Unit& attacker) {
        int count = 0;
        for (const g2d::Sprite* piece : attacker.projectiles)
            if (piece && piece->getParent()) ++count;
        return count;
    }

    Timeline play(Unit& attacker) {
        Timeline seen;
        for (int tick = 1; tick <= kTickLimit; ++tick) {
            // The order is that of the battle: actions and effects move on first, then the
            // fighter's tick reacts to them. Turning it round would shift the ticks in the table.
            ticks(1);
            // A blow lands in an action's callback, between the fighter's ticks.
            const bool landedBetweenTicks = attacker.phase == 1;
            // Taken before animate(), which may change the phase in the same call. The pieces
            // launched in that call still belong to the phase it began in.
            const int phaseBefore = attacker.phase;
            attacker.animate();
            // In the skill phase the greatest number seen is kept. In phase 0 sampling stops at
            // the first tick with a piece in flight, so the result is the launch itself and not a
            // later count.
            if (phaseBefore == Unit::SKILL_PHASE || (phaseBefore == 0 && seen.projectilesAtLaunch == 0))
                seen.projectilesAtLaunch = std::max(seen.projectilesAtLaunch, projectilesInFlight(attacker));
            // Both readings are needed: a callback may have set phase 1 just before this tick, and
            // animate() may set it or already move past it. The test against -1 keeps the first
            // landing when phase 1 lasts for several ticks.
            if ((landedBetweenTicks || attacker.phase == 1) && seen.landsOnTick < 0) seen.landsOnTick = tick;
            // Sampled on every tick, because the animation is over by the time the fighter stands
            // idle.
            if (UnitEffects::isPlaying(attacker.fxStrike)) seen.strikeShown = true;
            if (attacker.getState() == Unit::STATE_IDLE) {
                seen.idleOnTick = tick;
                return seen;
            }
        }
        return seen;
    }

    // Filled by striker() and read by startAttack(). The units belong to the layer, so these
    // pointers go stale when the fixture is rebuilt and have to be cleared then.
    Unit::Targets targets{};
};

// At 30 frames a second: a 0.1 s lunge or shot lands on the fourth tick, a 0.3 s bolt on the tenth, a
// skill first waits nine ticks for its cast flash (the sheet's two frames of four ticks, after the tick
// that marks the start); the strike animation shows as long and the fighter then settles for ten
// ticks. The stomp lands after its 0.55 s wind-up and jump with no strike animation of its own; the
// volley fires one shot per present target every 0.35 s.
const StrikeCase kStrikes[] = {
    {"warrior blow", Unit::SIDE_PARTY, 1, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST, 1, 0, 4, 22},
    {"magic bolt", Unit::SIDE_PARTY, 2, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST, 1, 1, 10, 28},
    {"healer bolt", Unit::SIDE_PARTY, Unit::ATTACK_KIND_HEALER, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST,
     1, 1, 10, 28},
    {"arrows on every target", Unit::SIDE_PARTY, 3, Unit::STATE_ATTACK_ALL, ScenePuzzle::MODE_QUEST, 4, 4, 23,
     41},
    {"dagger", Unit::SIDE_PARTY, 4, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST, 1, 0, 4, 22},
    {"gun shot", Unit::SIDE_PARTY, 5, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST, 1, 1, 4, 22},
    {"gun volley", Unit::SIDE_PARTY, 5, Unit::STATE_ATTACK_ALL, ScenePuzzle::MODE_QUEST, 3, 1, 55, 65},
    {"fist strong strike", Unit::SIDE_PARTY, 6, Unit::STATE_ATTACK_ONE, ScenePuzzle::MODE_QUEST, 1, 0, 14,
     32},
    {"monster claw", Unit::SIDE_MONSTER, 7, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST, 4, 0, 4, 22},
    {"world boss stomp", Unit::SIDE_MONSTER, 1, Unit::STATE_ATTACK, ScenePuzzle::MODE_WORLD_BOSS, 4, 0, 18,
     28, false},
};

TEST_F(UnitStrikeEffectsTest, EveryKindShowsItsPiecesLandsAndSettlesOnTime) {
    for (const StrikeCase& row : kStrikes) {
        SCOPED_TRACE(row.name);
        // A fresh layer for each row keeps the pieces, numbers and running effects of one strike
        // out of the counts of the next.
        TearDown();
        SetUp();
        addEffectArt();
        targets = {};
        Unit* attacker = striker(row);
        // A null slot is entered as 0 so that the positions in this list match the slots.
        std::vector<std::int64_t> hpBefore;
        for (Unit* target : targets) hpBefore.push_back(target ? target->hp : 0);
        startAttack(*attacker, row.state);
        const Timeline seen = play(*attacker);
        EXPECT_EQ(seen.projectilesAtLaunch, row.projectiles);
        EXPECT_EQ(seen.landsOnTick, row.landsOnTick);
        // Most rows settle 18 ticks after the landing: the warrior goes from 4 to 22, the arrows
        // from 23 to 41. The volley (55 to 65) and the stomp (18 to 28) need only 10.
        EXPECT_EQ(seen.idleOnTick, row.idleOnTick);
        EXPECT_EQ(seen.strikeShown, row.strikeAnimation);
        EXPECT_EQ(projectilesInFlight(*attacker), 0);
        // Lost hit points are compared only when a card attacks; for the two monster rows the
        // timing and the pieces are what is checked.
        const bool monsterTargets = row.side == Unit::SIDE_PARTY;
        for (int slot = 0; slot < row.targets && monsterTargets; ++slot)
            EXPECT_LT(targets[slot]->hp, hpBefore[slot]) << slot;
    }
}

// Runs the whole table twice without usable art, once with no sheet loaded and once with a sheet
// of no animations. A strike must still land and return to idle, or the battle would wait on it
// forever; the exact ticks are not compared here.
TEST_F(UnitStrikeEffectsTest, MissingEffectArtStillEndsEveryStrike) {
    for (const bool emptySheet : {false, true}) {
        for (const StrikeCase& row : kStrikes) {
            SCOPED_TRACE(std::string(row.name) + (emptySheet ? ", empty sheet" : ", no sheet"));
            TearDown();
            SetUp();
            if (emptySheet) loadEffectSheet(0);
            targets = {};
            Unit* attacker = striker(row);
            startAttack(*attacker, row.state);
            const Timeline seen = play(*attacker);
            EXPECT_GT(seen.landsOnTick, 0);
            EXPECT_GT(seen.idleOnTick, 0);
            EXPECT_FALSE(seen.strikeShown);
        }
    }
}

TEST_F(UnitStrikeEffectsTest, AnEffectPlaysItsSheetAnimationOnItsHolderOnceAndLeaves) {
    loadEffectSheet();
    // The holder comes with a reference that the caller owns, so it outlives its time on the layer
    // and has to be released at the end.
    g2d::Sprite* holder = UnitEffects::keptEffectHolder(3);
    holder->setScaleX(-1);  // a monster's blow
    holder->setBlendFunc(g2d::BlendFunc::additive());
    ASSERT_TRUE(UnitEffects::play(holder, layer, 3, g2d::Vec2(50, 60), 1.2f));
    EXPECT_TRUE(UnitEffects::isPlaying(holder));
    EXPECT_EQ(holder->getParent(), layer);
    EXPECT_EQ(holder->getPosition(), g2d::Vec2(50, 60));
    // play() applies the size without losing the mirroring: a holder at -1 played at 1.2 ends at
    // -1.2 across and 1.2 upwards.
    EXPECT_FLOAT_EQ(holder->getScaleX(), -1.2f);
    EXPECT_FLOAT_EQ(holder->getScaleY(), 1.2f);
    // One picture for each of the animation's two frames. Each takes over the holder's blend mode,
    // since it is the pictures that are drawn.
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    for (g2d::Node* picture : holder->getChildren()) {
        EXPECT_EQ(picture->getPosition(), g2d::Vec2());
        EXPECT_EQ(static_cast<g2d::Sprite*>(picture)->getBlendFunc(), g2d::BlendFunc::additive());
    }
    EXPECT_EQ(shownSheetSprites(holder), std::vector<float>{0});
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getAnimationCount(UnitEffects::kEffectGroup), 1u);

    // Played again mid-way, it starts over instead of stacking a second animation.
    ticks(2);
    // A holder has one animation at most. Stacked, the second would double both the pictures and
    // the group's count, and the older one would end the effect too early.
    ASSERT_TRUE(UnitEffects::play(holder, layer, 3, g2d::Vec2(50, 60), 1.2f));
    EXPECT_EQ(holder->getChildrenCount(), 2u);
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getAnimationCount(UnitEffects::kEffectGroup), 1u);

    // The first tick only marks the start.
    ticks(kFrameTicks + 1);
    EXPECT_EQ(shownSheetSprites(holder), std::vector<float>{1});
    // With four ticks a frame, the second picture is up after 5 ticks, the animation still plays
    // after 8 and is over after 9, which is twice four and the one that marks the start.
    ticks(kFrameTicks - 1);
    EXPECT_TRUE(UnitEffects::isPlaying(holder));
    ticks(1);
    EXPECT_FALSE(UnitEffects::isPlaying(holder));
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getAnimationCount(UnitEffects::kEffectGroup), 0u);
    holder->release();
}

TEST_F(UnitStrikeEffectsTest, AnAnimationMissingFromTheSheetShowsNothing) {
    loadEffectSheet();
    // Animations are numbered from 0, so the sheet's count is the first number past its end.
    g2d::Sprite* holder = UnitEffects::keptEffectHolder(kEffectSheetAnimations);
    EXPECT_FALSE(UnitEffects::play(holder, layer, kEffectSheetAnimations, g2d::Vec2(50, 60), 1.0f));
    EXPECT_FALSE(UnitEffects::isPlaying(holder));
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // A refused play must leave nothing in the group, as no end would ever come to clear it away.
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getAnimationCount(UnitEffects::kEffectGroup), 0u);
    holder->release();
}

TEST_F(UnitStrikeEffectsTest, AnimationsGoWithTheirHoldersWhenTheBattleIsTornDownMidWay) {
    loadEffectSheet();
    // A holder its owner lets go of while it plays.
    g2d::Sprite* dropped = UnitEffects::keptEffectHolder(3);
    ASSERT_TRUE(UnitEffects::play(dropped, layer, 3, g2d::Vec2(), 1.0f));
    // Both references go, the layer's and the owner's, while the animation is still running.
    dropped->removeFromParentAndCleanup(true);
    dropped->release();
    // Only a frame passes here, without an update of the effect group, so the animation has to
    // leave the group along with its holder and not on the group's next tick.
    frames(1);
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getAnimationCount(UnitEffects::kEffectGroup), 0u);

    // Fighters flashing on the layer as the layer goes.
    Unit* card = fighter(Unit::SIDE_PARTY, 0, Unit::JOB_WARRIOR, 1, g2d::Vec2(60, 380));
    Unit* monster = fighter(Unit::SIDE_MONSTER, 0, Unit::MONSTER_JOB, 7, g2d::Vec2(240, 400));
    card->addPower();
    ASSERT_TRUE(UnitEffects::play(monster->fxStrike, layer, 3, card->getPosition(), 1.0f));
    // Two ticks are well short of the nine an animation takes, so both effects are still running
    // when the layer goes.
    ticks(2);
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getAnimationCount(UnitEffects::kEffectGroup), 2u);
    // The engine is told to forget the layer before it is removed, so that it does not keep a
    // pointer to a layer that no longer exists.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(nullptr);
    layer->removeFromParentAndCleanup(true);
    layer = nullptr;
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getAnimationCount(UnitEffects::kEffectGroup), 0u);
    // Runs the group for a full animation's length after its holders are gone. Nothing is
    // compared; an animation still reaching for its holder would break the run here.
    ticks(2 * kFrameTicks + 1);
}

TEST_F(UnitStrikeEffectsTest, ProjectilesAndSkillStillsAreSpritesOfTheSheet) {
    struct Shot {
        const char* name;
        int attackKind;
        int state;
        int targets;
        int sprite;
    };
    const Shot shots[] = {
        {"magic bolt", 2, Unit::STATE_ATTACK, 1, UnitEffects::kMagicSprite},
        {"arrows", 3, Unit::STATE_ATTACK_ALL, 4, UnitEffects::kArrowSprite},
        {"gun shot", 5, Unit::STATE_ATTACK, 1, UnitEffects::kGunSprite},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        TearDown();
        SetUp();
        addEffectArt();
        targets = {};
        // The zeros stand for expected values that this test does not read; striker() uses only
        // the side, the kind, the mode and the number of targets.
        Unit* attacker = striker({shot.name, Unit::SIDE_PARTY, shot.attackKind, shot.state,
                                  ScenePuzzle::MODE_QUEST, shot.targets, 0, 0, 0});
        startAttack(*attacker, shot.state);
        // Waits for the first piece instead of a fixed tick, since a skill shows its cast flash
        // first and launches later than a plain shot. If none appears within 15 ticks, the
        // assertion below stops the test.
        for (int tick = 0; tick < 15 && !attacker->projectiles[0]; ++tick) {
            ticks(1);
            attacker->animate();
        }
        ASSERT_NE(attacker->projectiles[0], nullptr);
        EXPECT_EQ(attacker->projectiles[0]->getParent(), layer);
        EXPECT_EQ(attacker->projectiles[0]->getTextureRect(), g2d::Rect(shot.sprite, 0, 1, 1));
    }

    Unit* healer = fighter(Unit::SIDE_PARTY, 1, 2, Unit::ATTACK_KIND_HEALER, g2d::Vec2(60, 300));
    // The skill type has to be set before InitAttackFx(), which builds the stills and the skill's
    // holder for that skill.
    healer->skillType = 22;
    healer->InitAttackFx();
    const g2d::Sprite* still = healer->fxSkillStills[0];
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getTextureRect(), g2d::Rect(UnitEffects::kGunSprite, 0, 1, 1));
    EXPECT_EQ(still->getPosition(), g2d::Vec2(100, 500));
    EXPECT_FLOAT_EQ(still->getRotation(), -40);
    // The still is prepared in place, turned and positioned, but kept hidden until the skill is
    // used.
    EXPECT_FALSE(still->isVisible());
    ASSERT_NE(healer->fxSkill, nullptr);
    EXPECT_FALSE(BattleSprite::isPlaceholder(healer->fxSkill));
}

TEST_F(UnitStrikeEffectsTest, ArrowTrailsFollowTheirArrows) {
    addEffectArt();
    const StrikeCase row{"arrow", Unit::SIDE_PARTY, 3, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST, 1, 1, 0,
                         0};
    Unit* archer = striker(row);
    startAttack(*archer, row.state);
    // One tick launches a plain shot, so the arrow and its trail both exist before the loop
    // compares them.
    archer->animate();
    ASSERT_NE(archer->arrowTrail[0], nullptr);
    for (int tick = 0; tick < 5; ++tick) {
        frames(1);
        archer->animate();
        // Compared after animate(), because the frame's action moves the arrow first and the
        // fighter's tick then brings the trail to it.
        EXPECT_EQ(archer->arrowTrail[0]->getPosition(), archer->projectiles[0]->getPosition()) << tick;
    }
    EXPECT_FALSE(archer->arrowTrail[0]->getPoints().empty());
}

TEST_F(UnitStrikeEffectsTest, DamageLandsWithANumberOverTheTarget) {
    addEffectArt();
    const StrikeCase row{"blow", Unit::SIDE_PARTY, 1, Unit::STATE_ATTACK, ScenePuzzle::MODE_QUEST, 1, 0, 0,
                         0};
    Unit* warrior = striker(row);
    // The expected number is asked of the same fighter and target just before the blow, so the
    // test holds whatever the damage formula gives.
    const std::int32_t damage = warrior->getDamage(targets[0]);
    warrior->calcDamage(targets[0]);
    std::vector<std::string> numbers;
    for (g2d::Node* child : layer->getChildren())
        if (auto* label = dynamic_cast<g2d::LabelAtlas*>(child)) numbers.push_back(label->getString());
    // Comparing the whole list also rules out a second number for a single blow.
    EXPECT_EQ(numbers, std::vector<std::string>{UnitEffects::damageText(damage)});
    // The number has to remove itself; otherwise labels would pile up on the layer with every hit.
    frames(40);
    for (g2d::Node* child : layer->getChildren()) EXPECT_EQ(dynamic_cast<g2d::LabelAtlas*>(child), nullptr);
}

TEST_F(UnitStrikeEffectsTest, AuraFollowsTheHighlightAndHealSparklesWaitForAHeal) {
    addEffectArt();
    Unit* card = fighter(Unit::SIDE_PARTY, 0, Unit::JOB_ARCHER, 3, g2d::Vec2(60, 380));
    ASSERT_NE(card->partAura, nullptr);
    EXPECT_FALSE(card->partAura->isActive());
    EXPECT_FALSE(card->partHeal->isActive());
    EXPECT_TRUE(card->partAura->isBlendAdditive());
    card->highlight();
    EXPECT_TRUE(card->isHighlighted);
    // Emission takes time, so a few frames pass before particles are counted.
    frames(10);
    EXPECT_GT(card->partAura->getParticleCount(), 0u);
    card->dehighlight();
    EXPECT_FALSE(card->isHighlighted);
    // Only the emission is checked to have stopped; particles already in the air may still be
    // fading.
    EXPECT_FALSE(card->partAura->isActive());
}

TEST_F(UnitStrikeEffectsTest, AHealRestartsTheSparklesOfItsTarget) {
    addEffectArt();
    Unit* healer =
        fighter(Unit::SIDE_MONSTER, 0, Unit::MONSTER_JOB, Unit::ATTACK_KIND_HEALER, g2d::Vec2(240, 400));
    Unit* ally = fighter(Unit::SIDE_MONSTER, 1, Unit::MONSTER_JOB, 1, g2d::Vec2(200, 380));
    // Nearly all of the ally's hit points are missing, so the heal has something to restore.
    ally->hp = 10;
    healer->heal(ally);
    // A heal is counted in the healer's own ticks, so animate() alone carries it forward. The loop
    // includes the landing tick itself, which makes one call more than its number.
    for (int tick = 0; tick <= UnitPresentation::kHealLandsTick; ++tick) healer->animate();
    EXPECT_EQ(ally->partHeal->getParent(), ally);
    EXPECT_TRUE(ally->partHeal->isActive());
    EXPECT_EQ(ally->partHeal->getGravity(), g2d::Vec2(0, 50));
    frames(5);
    EXPECT_GT(ally->partHeal->getParticleCount(), 0u);
}

TEST_F(UnitStrikeEffectsTest, ACoreArrivingFlashesThePowerOverTheFighter) {
    addEffectArt();
    Unit* card = fighter(Unit::SIDE_PARTY, 0, Unit::JOB_WARRIOR, 1, g2d::Vec2(60, 380));
    card->addPower();
    EXPECT_TRUE(UnitEffects::isPlaying(card->fxPower));
    EXPECT_EQ(card->fxPower->getPosition(), card->getPosition());
    // Nine ticks, the full length of a two-frame animation with its starting tick.
    ticks(2 * kFrameTicks + 1);
    EXPECT_FALSE(UnitEffects::isPlaying(card->fxPower));
}

// Needs no fixture, as the look is found from the attack kind and the skill number alone.
TEST(UnitSkillLookTest, EachKindHasItsSkillAnimations) {
    struct Row {
        int kind;
        int skill;
        int animation;
        std::vector<int> parts;
    };
    // An animation of -1 goes with a look that has none of its own: kind 6 with skill 2 still has
    // three parts, while kind 1 with skill 9 has neither animation nor parts.
    const Row rows[] = {
        {1, 2, 1, {2, 2, 2, 2}},
        {1, 23, 31, {29}},
        {2, 22, 13, {}},
        {8, 13, 34, {}},
        {3, 2, 21, {20, 20, 20, 20}},
        {4, 2, 12, {8, 8, 8, 8}},
        {5, 13, 36, {35}},
        {6, 2, -1, {26, 27, 28}},
        {7, 13, 32, {}},
        {1, 9, -1, {}},
    };
    for (const Row& row : rows) {
        const SkillLook look = UnitEffects::skillLook(row.kind, row.skill);
        EXPECT_EQ(look.animation, row.animation) << row.kind << "/" << row.skill;
        EXPECT_EQ(look.parts, row.parts) << row.kind << "/" << row.skill;
    }
    EXPECT_TRUE(UnitEffects::skillLook(2, 2).atFighter);
    EXPECT_EQ(UnitEffects::skillLook(4, 22).scale, 1.8f);
}

// A stomp, a volley and a heal from one seed, described node by node.
std::string describe(g2d::Node* node, int depth = 0) {
    std::ostringstream text;
    text << std::string(depth, ' ') << node->getName() << " " << node->getPosition().x << ","
         << node->getPosition().y << " " << node->getScaleX() << "," << node->getScaleY();
    if (auto* label = dynamic_cast<g2d::LabelAtlas*>(node)) text << " '" << label->getString() << "'";
    // Particles are not child nodes, so they are written out separately. Their positions bring the
    // random spread of the emitter into the text.
    if (auto* particles = dynamic_cast<g2d::ParticleSystem*>(node))
        for (const auto& particle : particles->getParticles())
            text << " p" << particles->drawPositionOf(particle).x << ","
                 << particles->drawPositionOf(particle).y;
    text << "\n";
    // Children are written in their order and one step deeper, so a change in nesting or order
    // shows up as well as a change in position.
    for (g2d::Node* child : node->getChildren()) text << describe(child, depth + 1);
    return text.str();
}

TEST_F(UnitStrikeEffectsTest, ASeededReplayDrawsTheSameNodesAndNumbers) {
    auto run = [this] {
        TearDown();
        SetUp();
        // Seeded after the rebuild and before the art and fighters, so both runs start drawing
        // random numbers from the same point.
        ZR_ENGINE::ZR_Math::setState(42);
        addEffectArt();
        targets = {};
        Unit* boss = striker(
            {"stomp", Unit::SIDE_MONSTER, 1, Unit::STATE_ATTACK, ScenePuzzle::MODE_WORLD_BOSS, 4, 0, 0, 0});
        // The highlight starts the card's aura, the source of the particles that make the replay
        // depend on the seed.
        targets[0]->highlight();
        std::string frames;
        startAttack(*boss, Unit::STATE_ATTACK);
        // Twenty ticks take in the stomp's landing on tick 18, so the damage numbers are part of
        // the comparison.
        for (int tick = 0; tick < 20; ++tick) {
            ticks(1);
            boss->animate();
            for (Unit* card : targets) card->animate();
            frames += describe(layer);
        }
        return frames;
    };
    const std::string first = run();
    EXPECT_NE(first.find(" p"), std::string::npos);  // the aura is in the picture
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace KRV
