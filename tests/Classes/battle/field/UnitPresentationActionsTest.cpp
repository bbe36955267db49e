/*
 * Tests how fighters look and move through entrance, sleep, defeat, attack and heal, on a bare
 * layer without an opened battle. Two clocks drive them: frames() runs the engine's timed actions,
 * while UnitPresentation::step reads the fighter's frameCount, which the tests raise themselves. A
 * monster's blow needs both in turn, because its strike lands through the actions and its end is
 * counted in ticks. Most fighters here are made without initData, and the tests that look at the
 * body or the entrance burst call it first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitEffects.h"
#include "battle/UnitPresentation.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/BattleFixture.h"
#include "tests/Classes/battle/EffectSheet.h"

namespace KRV {
namespace {

class UnitPresentationActionsTest : public battletest::BattleFixture {
  protected:
    // The layer holds the fighter after addChild, so the reference from new is given back at once.
    // The returned pointer stays good only while the layer, or another owner, keeps the fighter.
    // No initData is called, so the body and the other pieces are left to the test.
    Unit* fighterOnStage(int side, int slot, int job) {
        auto* fighter = new Unit(7, side, slot);
        fighter->job = job;
        layer->addChild(fighter);
        fighter->release();
        return fighter;
    }
};

TEST_F(UnitPresentationActionsTest, EveryJobEndsItsEntranceOnItsSlot) {
    ScenePuzzle::POS_PUZZLE_UNIT_USER = {g2d::Vec2(34, 375), g2d::Vec2(100, 354), g2d::Vec2(34, 298),
                                         g2d::Vec2(100, 276)};
    std::vector<Unit*> party;
    for (int slot = 0; slot < 4; ++slot) {
        party.push_back(fighterOnStage(Unit::SIDE_PARTY, slot, slot + 1));
        // Starts every card off to the left, so it can only be on its slot if the entrance carried
        // it there.
        party.back()->setPosition(g2d::Vec2(-200, 375));
        UnitPresentation::appear(*party.back());
    }
    // 90 frames at 30 a second are three seconds, enough for the entrances of all four slots.
    frames(30 * 3);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(party[slot]->getPosition(), ScenePuzzle::POS_PUZZLE_UNIT_USER[slot]) << slot;
        EXPECT_EQ(party[slot]->getColor(), g2d::Color3B::white()) << slot;
    }
}

TEST_F(UnitPresentationActionsTest, EachJobsEntranceBurstsWithItsSoundWhenItLands) {
    struct Row {
        int job;
        int framesBeforeBurst;  // at 30 frames a second, slot 0
        const char* sound;
    };
    ScenePuzzle::POS_PUZZLE_UNIT_USER[0] = g2d::Vec2(34, 375);
    battletest::loadEffectSheet(folder);
    for (const Row& row :
         {Row{Unit::JOB_WARRIOR, 15, "appr_wr.mp3"}, Row{Unit::JOB_WIZARD, 0, "appr_wz.mp3"},
          Row{Unit::JOB_ARCHER, 12, "appr_ac.mp3"}, Row{Unit::JOB_THIEF, 0, "appr_th.mp3"}}) {
        SCOPED_TRACE(row.job);
        // The sound needs a file in the test folder; its content does not matter, since only the
        // name of the playing effect is compared.
        std::ofstream(folder.file(row.sound)) << "sound";
        // Silences the row before, so the last effect in the list is the one this entrance
        // started.
        g2d::AudioEngine::getInstance()->stopAllEffects();
        Unit* card = fighterOnStage(Unit::SIDE_PARTY, 0, row.job);
        card->initData();
        card->setPosition(g2d::Vec2(-200, 375));
        UnitPresentation::appear(*card);
        const auto burstShown = [&] { return card->fxAppear->getParent() != nullptr; };
        // For the warrior, 14 frames pass without a burst and two more bring it out. Jobs with 0
        // start theirs at once, so there is no earlier moment to check.
        if (row.framesBeforeBurst > 0) {
            frames(row.framesBeforeBurst - 1);
            EXPECT_FALSE(burstShown());
        }
        frames(2);
        ASSERT_TRUE(burstShown());
        EXPECT_EQ(card->fxAppear->getParent(), layer);
        const std::vector<g2d::PlayingEffect> playing = g2d::AudioEngine::getInstance()->getPlayingEffects();
        ASSERT_FALSE(playing.empty());
        EXPECT_EQ(playing.back().name, row.sound);
        // The burst moves with the battle's tick: once through its frames, then it goes.
        for (int tick = 0; tick <= 2 * battletest::kEffectFrameTicks; ++tick)
            ZR_ENGINE::ZR_Engine::updateAnimation();
        EXPECT_EQ(card->fxAppear->getParent(), nullptr);
        card->removeFromParent();
    }
}

TEST_F(UnitPresentationActionsTest, TintsDarkenThePictureAndNotWhatRidesOnTheFighter) {
    Unit* monster = fighterOnStage(Unit::SIDE_MONSTER, 0, Unit::MONSTER_JOB);
    monster->initData();
    ASSERT_NE(monster->body, nullptr);
    UnitPresentation::sleepUnit(*monster);
    frames(30);
    EXPECT_EQ(monster->body->getColor(), g2d::Color3B(64, 64, 64));
    // With a body present the tint goes to the body alone, and the fighter node stays white.
    EXPECT_EQ(monster->getColor(), g2d::Color3B::white());
    const g2d::Node* dozing = monster->getChildByTag(UnitPresentation::kTagSleep);
    ASSERT_NE(dozing, nullptr);
    // The displayed colour includes what a parent hands down, so white shows that the sleep mark
    // does not inherit the tint.
    EXPECT_EQ(dozing->getDisplayedColor(), g2d::Color3B::white());
}

TEST_F(UnitPresentationActionsTest, SleepHappensOnceAndWakingUndoesIt) {
    Unit* monster = fighterOnStage(Unit::SIDE_MONSTER, 0, Unit::MONSTER_JOB);
    // Waking a fighter that is not asleep must do nothing, not even show a wake mark.
    UnitPresentation::awakeUnit(*monster);
    EXPECT_FALSE(monster->isAsleep);
    UnitPresentation::sleepUnit(*monster);
    UnitPresentation::sleepUnit(*monster);
    EXPECT_TRUE(monster->isAsleep);
    // A single child proves two things: the early wake added nothing, and the second sleep did not
    // add a second mark.
    EXPECT_EQ(monster->getChildrenCount(), 1u);
    frames(30);
    // This monster has no body, so the tint lands on the fighter node itself, unlike in the test
    // above.
    EXPECT_EQ(monster->getColor(), g2d::Color3B(64, 64, 64));
    UnitPresentation::awakeUnit(*monster);
    EXPECT_FALSE(monster->isAsleep);
    EXPECT_EQ(monster->getChildByTag(UnitPresentation::kTagSleep), nullptr);
    frames(45);
    EXPECT_EQ(monster->getColor(), g2d::Color3B::white());
    EXPECT_EQ(monster->getChildrenCount(), 0u);  // the wake mark went too
}

TEST_F(UnitPresentationActionsTest, TheDefeatFadesForTenTicksAndThenTheFighterIsGone) {
    Unit* monster = fighterOnStage(Unit::SIDE_MONSTER, 0, Unit::MONSTER_JOB);
    monster->setState(Unit::STATE_DEFEATED);
    std::vector<int> opacity;
    for (int tick = 0; tick < 11; ++tick) {
        UnitPresentation::step(*monster, ScenePuzzle::MODE_QUEST);
        // Read before the count goes up, so the index in the list is the number of ticks already
        // counted.
        opacity.push_back(monster->getOpacity());
        ++monster->frameCount;
    }
    EXPECT_EQ(opacity.front(), 255);
    // Nine steps of 25 down from 255 leave 30.
    EXPECT_EQ(opacity[9], 30);
    EXPECT_EQ(monster->getState(), Unit::STATE_GONE);
}

// Runs the fighter's ticks as its own step does: the looks first, then the count.
void tick(Unit& fighter, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        UnitPresentation::step(fighter, ScenePuzzle::MODE_QUEST);
        ++fighter.frameCount;
    }
}

TEST_F(UnitPresentationActionsTest, AMonsterBlowLandsAfterItsLungeAndTheMonsterSettles) {
    Unit* monster = fighterOnStage(Unit::SIDE_MONSTER, 0, Unit::MONSTER_JOB);
    monster->atk = 50;
    // With one turn left the attack strikes at once instead of only counting down.
    monster->attackTurn = monster->attackTurnMax = 1;
    Unit* target = fighterOnStage(Unit::SIDE_PARTY, 0, 1);
    target->hp = target->maxHp = 1000;
    monster->attack(target);
    ASSERT_EQ(monster->getState(), Unit::STATE_ATTACK);
    // The tick starts the lunge, but only the frames that follow carry it to the target.
    tick(*monster, 1);
    EXPECT_EQ(monster->phase, 0);  // the strike is still on its way
    frames(4);
    EXPECT_EQ(monster->phase, 1);  // landed: the next fighter may start
    tick(*monster, 1);
    EXPECT_EQ(monster->phase, Unit::PASSED_TURN_PHASE);
    tick(*monster, UnitPresentation::kEndTicks);
    EXPECT_EQ(monster->getState(), Unit::STATE_IDLE);
    // The blow spent the last turn, and settling fills the counter up again.
    EXPECT_EQ(monster->attackTurn, monster->attackTurnMax);
}

TEST_F(UnitPresentationActionsTest, AHealerRestoresAThirdOfItsAllyAndReturnsToIdle) {
    Unit* healer = fighterOnStage(Unit::SIDE_MONSTER, 0, Unit::MONSTER_JOB);
    healer->attackTurn = healer->attackTurnMax = 1;
    Unit* ally = fighterOnStage(Unit::SIDE_MONSTER, 1, Unit::MONSTER_JOB);
    ally->maxHp = 900;
    ally->hp = 100;
    healer->heal(ally);
    ASSERT_EQ(healer->getState(), Unit::STATE_HEAL);
    // The ticks see counts from 0 to kHealLandsTick - 1, so the heal is still one tick away.
    tick(*healer, UnitPresentation::kHealLandsTick);
    EXPECT_EQ(ally->hp, 100);
    tick(*healer, 1);
    // The heal is 30 percent of the ally's maximum: 900 gives 270, and 100 + 270 is 370.
    EXPECT_EQ(ally->hp, 370);
    tick(*healer, UnitPresentation::kHealEndsTick - UnitPresentation::kHealLandsTick +
                      UnitPresentation::kEndTicks + 1);
    EXPECT_EQ(healer->getState(), Unit::STATE_IDLE);
}

}  // namespace
}  // namespace KRV
