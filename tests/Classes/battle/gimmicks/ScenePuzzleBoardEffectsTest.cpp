/*
 * Follows board gimmicks from the moment they trigger until their effect has landed on enemies,
 * party or turn counters. A test first queues an effect by sending blocks to the floor, clearing a
 * chain or arming a bomb, then starts the pre-effect chain and advances time to just before and
 * just after the expected moment. The chain plays its queued effects one after another and hands
 * over to the attack state. A second fixture runs the area-opening state instead and checks which
 * gimmicks were laid and where they were asked for.
 */
#include <gtest/gtest.h>

#include "tests/Classes/battle/gimmicks/GimmickFixture.h"

namespace KRV {
namespace {

// The pre-effect chain between a clear and the attack phase, timed frame by frame, the smoke lifting
// after the enemy turn, the craft, and the gimmicks an area opens with.
class ScenePuzzleBoardEffectsTest : public battletest::GimmickFixture {
  protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        // Frame counts set the length of the animations, so these ranges are part of the timings
        // below: 0 to 6 gives holy water its seven frames.
        addFrames("block_holywater_effect_%d.png", 0, 6);
        addFrames("timerbomb_blow0%d.png", 0, 3);
        addFrames("block_smog0%d.png", 0, 4);
    }

    ScenePuzzle* openWithMonsters(std::int64_t hp) {
        data->monsters = {{501, battletest::monster(501, 50, hp)}};
        return openWithBoard({});
    }

    // The floor takes a block out of the board; its effect waits for the next pre-effect chain.
    void reachFloor(int type) { battle->removeBlockFloorDown(put(type, 6, 4)); }

    // The chain after a clear, as state 12 starts it.
    int startPreEffects() {
        // The result is 1 when an effect begins to play and 0 when there is none, as on the time
        // bomb's first count.
        battle->setState(ScenePuzzle::STATE_AFTER_CLEAR);
        return battle->checkPreEffect();
    }

    static std::int64_t hpOf(int slot) { return enemy(slot)->hp; }
};

// Each holy water at the floor raises the level by one. Level 2 means 70 percent: 400 loses 280
// and keeps 120, in slot 3 as well as slot 0.
TEST_F(ScenePuzzleBoardEffectsTest, TwoHolyWatersAtTheFloorTakeSeventyPercentAfterTheirDrop) {
    ASSERT_NE(openWithMonsters(400), nullptr);
    reachFloor(Block::TYPE_HOLYWATER);
    reachFloor(Block::TYPE_HOLYWATER);
    ASSERT_EQ(battle->holyWaterLevel(), 2);
    EXPECT_EQ(startPreEffects(), 1);
    EXPECT_EQ(battle->getState(), 19);
    // 0.5 s wait, 0.2 s drop, 0.5 s wait, then seven frames of 0.05 s.
    seconds(1.5f);
    // The steps add up to 1.55 s, so the damage is still out at 1.5 s and in by 1.65 s.
    EXPECT_EQ(hpOf(0), 400);
    seconds(0.15f);
    EXPECT_EQ(hpOf(0), 120);
    EXPECT_EQ(hpOf(3), 120);
    EXPECT_EQ(battle->holyWaterLevel(), 0);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ATTACK);
}

// The extra second moves the hit from 1.55 s to 2.55 s. One holy water takes 40 percent, 160 of
// 400, leaving 240. The blood water then needs its own 1.55 s and lands at about 4.1 s, between
// the last two checks.
TEST_F(ScenePuzzleBoardEffectsTest, HolyWaterWaitsASecondLongerWhenBloodWaterFollowsAndTheBloodHealsAll) {
    ASSERT_NE(openWithMonsters(400), nullptr);
    reachFloor(Block::TYPE_HOLYWATER);
    reachFloor(Block::TYPE_BLOODWATER);
    startPreEffects();
    seconds(2.5f);
    EXPECT_EQ(hpOf(0), 400);
    seconds(0.15f);
    EXPECT_EQ(hpOf(0), 240);
    EXPECT_EQ(battle->getState(), 19);  // the blood water drops next
    seconds(1.4f);
    EXPECT_EQ(hpOf(0), 240);
    seconds(0.15f);
    EXPECT_EQ(hpOf(0), 400);
    EXPECT_EQ(battle->bloodWaterPending(), 0);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ATTACK);
}

TEST_F(ScenePuzzleBoardEffectsTest, AShieldAtTheFloorMarksThePartyAndDropsAfterTheBlowItTook) {
    ASSERT_NE(openWithMonsters(400), nullptr);
    // Markers hang on the fighters' bodies, so the fighters are put under the battle to make the
    // markers part of its scene tree.
    for (Unit* fighter : {ScenePuzzle::userUnit[0], ScenePuzzle::userUnit[1]}) battle->addChild(fighter);
    reachFloor(Block::TYPE_SHIELD);
    // The shield counts as up as soon as the block reaches the floor; the markers appear only when
    // the chain plays.
    EXPECT_TRUE(battle->isShieldUp());
    startPreEffects();
    EXPECT_EQ(battle->getState(), 20);
    seconds(1.1f);
    EXPECT_EQ(battle->shieldMarker(0), nullptr);
    seconds(0.2f);
    ASSERT_NE(battle->shieldMarker(0), nullptr);
    ASSERT_NE(battle->shieldMarker(1), nullptr);
    EXPECT_EQ(battle->shieldMarker(0)->getOpacity(), 160);
    EXPECT_EQ(battle->shieldMarker(0)->getParent(), ScenePuzzle::userUnit[0]->body);
    EXPECT_FALSE(battle->shieldPending());
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ATTACK);

    // The battle forgets its marker before the sprite leaves the screen, so the test holds its own
    // reference to watch the sprite go.
    g2d::RefPtr<g2d::Sprite> marker = battle->shieldMarker(0);
    EXPECT_TRUE(battle->shieldTakesBlow());
    // Taking the blow does not drop the shield by itself here; the enemy turn's step clears the
    // flag and the marker slots.
    runState(ScenePuzzle::STATE_ENEMY_TURN, 1);
    EXPECT_FALSE(battle->isShieldUp());
    EXPECT_EQ(battle->shieldMarker(0), nullptr);
    seconds(0.6f);
    EXPECT_EQ(marker->getParent(), nullptr);
}

TEST_F(ScenePuzzleBoardEffectsTest, SmokeDelaysOnlyAnAttackDueThisTurnAndLiftsAfterTheEnemyTurn) {
    ASSERT_NE(openWithMonsters(400), nullptr);
    // A counter of 1 means the attack is due this turn and is pushed to 2. The enemy already at 2
    // must keep its value.
    enemy(0)->attackTurn = 1;
    enemy(1)->attackTurn = 2;
    put(Block::TYPE_SMOG, 1, 1);
    put(Block::TYPE_RED, 0, 0);
    put(Block::TYPE_RED, 0, 1);
    put(Block::TYPE_RED, 1, 0);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    chain({{0, 0}, {0, 1}, {1, 1}});
    // The chain ends on the smog's cell, so clearing it empties (1,1) and leaves the smoke
    // pending. The pre-effect chain later turns pending into active.
    battle->clearSelectedBlock();
    EXPECT_TRUE(battle->isSmokePending());
    EXPECT_EQ(at(1, 1), nullptr);
    battle->checkPreEffect();
    seconds(1.3f);
    EXPECT_EQ(enemy(0)->attackTurn, 1);
    seconds(0.2f);
    EXPECT_EQ(enemy(0)->attackTurn, 2);
    EXPECT_EQ(enemy(1)->attackTurn, 2);
    EXPECT_TRUE(battle->isSmokeActive());
    EXPECT_FALSE(battle->isSmokePending());
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ATTACK);

    // One tick of the enemy turn ends the smoke and shows the message, which holds the battle for
    // about 3 s before the player may move.
    runState(ScenePuzzle::STATE_ENEMY_TURN, 1);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_SMOKE_MESSAGE);
    EXPECT_FALSE(battle->isSmokeActive());
    const auto texts = battletest::named(battle, ScenePuzzle::kBoardMessageName);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getPosition(), g2d::Vec2(160, 360));
    const auto bands = battletest::named(battle, ScenePuzzle::kBoardMessageBandName);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]->getPosition(), g2d::Vec2(0, 344));
    seconds(2.9f);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_SMOKE_MESSAGE);
    seconds(0.2f);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_TRUE(battletest::named(battle, ScenePuzzle::kBoardMessageName).empty());
}

// The bomb starts with two turns, and the child sprite whose tag equals the turns left is the
// visible one. Its damage is fixed on arming: ten times an attack of 100.
TEST_F(ScenePuzzleBoardEffectsTest, ATimeBombGoesOffOnTheSecondTurnForTenTimesTheAttack) {
    ASSERT_NE(openWithMonsters(4000), nullptr);
    battle->armTimeBomb(ScenePuzzle::userUnit[0]);
    ASSERT_NE(battle->timeBombSprite(), nullptr);
    EXPECT_EQ(battle->timeBombDamage(), 1000);
    EXPECT_TRUE(battle->timeBombSprite()->getChildByTag(2)->isVisible());

    // Counting down from 2 to 1 plays nothing, so the chain reports 0.
    EXPECT_EQ(startPreEffects(), 0);
    EXPECT_EQ(battle->timeBombTurns(), 1);
    EXPECT_TRUE(battle->timeBombSprite()->getChildByTag(1)->isVisible());
    EXPECT_FALSE(battle->timeBombSprite()->getChildByTag(2)->isVisible());
    EXPECT_FALSE(battle->timeBombSprite()->getChildByTag(0)->isVisible());

    // Holy water in the same chain does not count the bomb a second time.
    reachFloor(Block::TYPE_HOLYWATER);
    startPreEffects();
    EXPECT_EQ(battle->timeBombTurns(), 0);
    EXPECT_EQ(battle->getState(), 19);
    seconds(1.5f);
    EXPECT_EQ(hpOf(0), 4000);
    seconds(0.2f);
    EXPECT_EQ(hpOf(0), 3000);
    // Here -1 means no bomb is armed, unlike 0, which means it goes off in this chain.
    EXPECT_EQ(battle->timeBombTurns(), -1);
    EXPECT_EQ(battle->timeBombSprite(), nullptr);
    EXPECT_EQ(battle->getState(), 19);  // the holy water follows
    seconds(1.7f);
    // The 40 percent is taken from the full 4000, not from the 3000 the blast left: 1600, where
    // the remainder would give 1200.
    EXPECT_EQ(hpOf(0), 3000 - 1600);
    EXPECT_EQ(battle->timeBombTurns(), -1);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ATTACK);
}

TEST_F(ScenePuzzleBoardEffectsTest, ABlastThatEndsTheFightLeavesThePartyNothingToAttackWith) {
    ASSERT_NE(openWithMonsters(400), nullptr);
    // The party has two cards, so a slot may be null. The multiplier of 3 stands for an attack
    // already earned, which the chain must wipe once no enemy is left.
    for (Unit* fighter : ScenePuzzle::userUnit)
        if (fighter) fighter->multiplier = 3;
    reachFloor(Block::TYPE_HOLYWATER);
    reachFloor(Block::TYPE_HOLYWATER);
    reachFloor(Block::TYPE_HOLYWATER);
    startPreEffects();
    seconds(1.7f);
    EXPECT_EQ(hpOf(0), 0);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ATTACK);
    EXPECT_EQ(ScenePuzzle::userUnit[0]->multiplier, 0);
    EXPECT_EQ(ScenePuzzle::userUnit[1]->multiplier, 0);
}

TEST_F(ScenePuzzleBoardEffectsTest, ThreeCraftPiecesSummonAHelperAfterTheNextClear) {
    data->baseCards = {{1, KRV::BaseCardRecord{1, 120, 900, 2, 0, 0, 0}}};
    ASSERT_NE(openWithMonsters(400), nullptr);
    // The party is hurt first so that the 30 points healed by the helper's arrival can show.
    battle->damageParty(100);
    const std::int64_t hurt = battle->partyHP();
    reachFloor(Block::TYPE_CRAFT_FIRST);
    reachFloor(Block::TYPE_CRAFT_S);
    EXPECT_EQ(battle->craftKind(1), Block::TYPE_CRAFT_S);
    // A kind of 0 marks a free slot; pieces fill the slots in order of arrival, whatever their
    // type.
    EXPECT_EQ(battle->craftKind(2), 0);
    reachFloor(Block::TYPE_CRAFT_M);
    reachFloor(Block::TYPE_CRAFT_FIRST + 4);  // all three slots are full: this piece just leaves
    EXPECT_EQ(battle->craftKind(2), Block::TYPE_CRAFT_M);

    runState(ScenePuzzle::STATE_AFTER_CLEAR, 32);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_CRAFT);
    // The slots are emptied on entering the craft state, about 3 s before the helper appears.
    EXPECT_EQ(battle->craftKind(0), 0);
    seconds(2.9f);
    EXPECT_EQ(battle->craftUnit(), nullptr);
    seconds(0.2f);
    ASSERT_NE(battle->craftUnit(), nullptr);
    EXPECT_EQ(battle->craftUnit()->unitId, 1);
    EXPECT_EQ(battle->craftUnit()->atk, 120);
    EXPECT_EQ(battle->craftUnit()->multiplier, 3);
    EXPECT_EQ(battle->craftUnit()->getPosition(), g2d::Vec2(160, 350));
    EXPECT_EQ(battle->craftUnit()->getParent(), battle);
    EXPECT_EQ(battle->partyHP(), hurt + 30);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ATTACK);
    // The helper is kept apart from the party array, so code that walks only userUnit does not
    // reach it.
    for (Unit* fighter : ScenePuzzle::userUnit) EXPECT_NE(fighter, battle->craftUnit());
}

// --- the gimmicks an area opens with ---------------------------------------------------------------------

class AreaGimmicksTest : public battletest::GimmickFixture {
  protected:
    // The last number names cells by two digits each, column then row, counted from one: 11 is
    // (0,0) and 31 is (2,0).
    static constexpr GimmickRecord kIronAt00{10, 1, 11};
    static constexpr GimmickRecord kWoodAt20{23, 1, 31};
    // Two cells packed into one number, 22 and 33; the middle value gives their count.
    static constexpr GimmickRecord kPipesAt11And22{26, 2, 3322};

    void openArea(int mode) {
        // ASSERT_NE leaves only this helper on failure, not the calling test, and needs a void
        // function.
        ASSERT_NE(openWithBoard({}, mode), nullptr);
        runState(ScenePuzzle::STATE_AREA_LOCKS, 32);
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    }
};

TEST_F(AreaGimmicksTest, AQuestLaysEachMonstersGimmickAndThenTheStagesThree) {
    KRV::MonsterRecord ironMaker = battletest::monster(501, 50, 400);
    ironMaker.gimmick = kIronAt00;
    data->monsters = {{501, ironMaker}};
    // The default record in third place lays nothing. Pipes are counted through pipeCells, not by
    // block type.
    data->stageGimmickList = {kWoodAt20, kPipesAt11And22, GimmickRecord{}};
    openArea(ScenePuzzle::MODE_QUEST);
    EXPECT_EQ(typeAt(0, 0), Block::TYPE_IRON);
    EXPECT_EQ(typeAt(2, 0), Block::TYPE_WOOD);
    EXPECT_EQ(battle->pipeCells().size(), 2u);
    ASSERT_TRUE(data->askedStageGimmicks.has_value());
    // The pair holds the mode asked for and whether the boss quest's gimmicks were wanted.
    EXPECT_EQ(*data->askedStageGimmicks, std::make_pair(ScenePuzzle::MODE_QUEST, false));
}

TEST_F(AreaGimmicksTest, ABossStageAsksForTheBossQuestsGimmicks) {
    // The stage index is set before opening because it decides the boss flag of the request.
    KRV::GameData::getInstance()->setStageIndex(12);
    openArea(ScenePuzzle::MODE_QUEST);
    ASSERT_TRUE(data->askedStageGimmicks.has_value());
    EXPECT_EQ(*data->askedStageGimmicks, std::make_pair(ScenePuzzle::MODE_QUEST, true));
}

TEST_F(AreaGimmicksTest, AStageThatDropsItsGimmicksLaysNoneAtTheStart) {
    ScenePuzzle::generationStage.gimmickOn = 1;
    data->stageGimmickList = {kWoodAt20, GimmickRecord{}, GimmickRecord{}};
    openArea(ScenePuzzle::MODE_QUEST);
    // The cell keeps its ordinary blue block, and the stage's gimmicks are not even requested.
    EXPECT_EQ(typeAt(2, 0), Block::TYPE_BLUE);
    EXPECT_FALSE(data->askedStageGimmicks.has_value());
}

TEST_F(AreaGimmicksTest, AWorldBossAndARaidTakeTheGimmickOfTheirBossRecord) {
    data->boss = BossRecord{950, 900, 50000, 50000, 1, 3, 3, -1, kIronAt00};
    openArea(ScenePuzzle::MODE_WORLD_BOSS);
    EXPECT_EQ(typeAt(0, 0), Block::TYPE_IRON);
    EXPECT_FALSE(data->askedStageGimmicks.has_value());  // only stages of quests, castle and dungeon

    // Opening a second battle in the same test shows that the raid reads its own record and that
    // the world boss's iron at (0,0) does not carry over.
    data->raid = BossRecord{900, 300, 50000, 42000, 5, 3, 4, 2, kWoodAt20};
    openArea(ScenePuzzle::MODE_RAID);
    EXPECT_EQ(typeAt(2, 0), Block::TYPE_WOOD);
    EXPECT_EQ(typeAt(0, 0), Block::TYPE_BLUE);
}

}  // namespace
}  // namespace KRV
