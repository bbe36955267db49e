/*
 * Plays chain clears on an opened battle whose own loop is held still, so that a test decides when
 * something happens. A test lays a known board, fills the chain by hand or by tracing, and calls
 * clearSelectedBlock. It then reads the board, the combo, the fighters and the battle state. Skill
 * blocks need more time: they wait in a list for a second pass, which runs as frames go by. The
 * combo and the units are statics of ScenePuzzle, so a test reads them there and not from the
 * battle object.
 */
#include <gtest/gtest.h>

#include "Engine/ZR_Math.h"
#include "battle/ChainClear.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;

// Two warriors and a wizard; column 0 red, column 2 green, the rest blue.
class ScenePuzzleClearTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        // The party has to be in place before open, which brings up the battle with these
        // fighters. The board is laid afterwards, since it needs the opened battle.
        data->questParty = {
            {0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 1)}, {2, card(13, 80, 800, 2)}};
        // A failed assertion returns from SetUp before the null battle is used, and the test body
        // is then not run.
        ASSERT_NE(open(), nullptr);
        layBoard({"rrrrr", "bbbb", "ggggg"});
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    }
    // Puts the blocks straight into the battle's chain without selectBlock, so nothing that
    // tracing would update, such as a fighter's chainCount, can be expected to change.
    void chainReds() { chain({{0, 0}, {0, 1}, {0, 2}}); }
};

TEST_F(ScenePuzzleClearTest, AShortChainIsDroppedAndCostsNothing) {
    chain({{0, 0}, {0, 1}});
    // A leftover count is planted here to show that a refused chain clears it. The combo stays at
    // -1, its value before a first clear, and the player keeps the turn.
    ScenePuzzle::userUnit[0]->chainCount = 2;
    battle->clearSelectedBlock();
    EXPECT_TRUE(battle->chainBlocks().empty());
    EXPECT_NE(at(0, 0), nullptr);
    EXPECT_NE(at(0, 1), nullptr);
    EXPECT_EQ(ScenePuzzle::curCombo, -1);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(ScenePuzzle::userUnit[0]->chainCount, 0);
}

TEST_F(ScenePuzzleClearTest, AChainClearsPowersItsFightersAndScoresPerFighter) {
    // The warriors' counts are set by hand to match three traced reds. Clearing turns them into
    // the multiplier, while the wizard, whose count was left alone, stays at 0.
    for (int slot : {0, 1}) ScenePuzzle::userUnit[slot]->chainCount = 3;
    chainReds();
    battle->clearSelectedBlock();
    EXPECT_EQ(ScenePuzzle::curCombo, 0);
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 2), nullptr);
    EXPECT_NE(at(0, 3), nullptr);
    EXPECT_EQ(ScenePuzzle::userUnit[0]->multiplier, 3);
    EXPECT_EQ(ScenePuzzle::userUnit[2]->multiplier, 0);
    EXPECT_EQ(battle->turnBlocks(), 6);  // two warriors: each red counts twice
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AFTER_CLEAR);
    EXPECT_FALSE(battle->isSecondPass());
    EXPECT_TRUE(battle->chainBlocks().empty());
}

TEST_F(ScenePuzzleClearTest, TheFourthClearOwesAnAdvancedBlockAndTheSixthAHammer) {
    std::vector<int> owed;
    // The combo starts at -1, so the fourth clear is combo 3 and the sixth is combo 5, the two
    // steps at which the debt rises. The board is laid anew in each round because the last clear
    // emptied the cells that chainReds uses.
    for (int clear = 0; clear < 6; ++clear) {
        layBoard({"rrrrr", "bbbb", "ggggg"});
        chainReds();
        battle->clearSelectedBlock();
        owed.push_back(battle->pendingAdvanced());
    }
    EXPECT_EQ(ScenePuzzle::curCombo, 5);
    EXPECT_EQ(owed, (std::vector<int>{0, 0, 0, 1, 1, 2}));

    layBoard({"rrrrr", "bbbb", "ggggg"});
    // The debt stands at 2 here, and this one call pays it with a single hammer, not with two
    // blocks.
    battle->createAdvancedBlock(-1);
    int hammers = 0;
    for (const auto& column : battle->board()[0])
        for (const Block* block : column) hammers += block && block->blockType == Block::TYPE_HAMMER ? 1 : 0;
    EXPECT_EQ(hammers, 1);
}

TEST_F(ScenePuzzleClearTest, AnOwedAdvancedBlockBecomesAnAdvancedSkillBlock) {
    for (int clear = 0; clear < 4; ++clear) {
        layBoard({"rrrrr", "bbbb", "ggggg"});
        chainReds();
        battle->clearSelectedBlock();
    }
    ASSERT_EQ(battle->pendingAdvanced(), ChainClear::kOwedAdvanced);
    layBoard({"rrrrr", "bbbb", "ggggg"});
    // The state of ZR_Math is set by hand, so that the creation below starts from the same point
    // in every run.
    ZR_ENGINE::ZR_Math::setState(7);
    battle->createAdvancedBlock(-1);
    std::vector<const Block*> advanced;
    for (const auto& column : battle->board()[0])
        for (const Block* block : column)
            if (block && block->isAdvanced) advanced.push_back(block);
    ASSERT_EQ(advanced.size(), 1u);
    EXPECT_TRUE(Block::isSkillBlock(advanced[0]->blockType));
}

TEST_F(ScenePuzzleClearTest, ObstaclesInAChainAreDentedAndStay) {
    // The lock begins at 2, so one clear brings it to 1 and the block stays, no longer chained.
    // The solder block beside it was made with a count of 0 and goes to 2, which is also the
    // factor the warriors then get. The plain red at row 0 is removed as usual.
    at(0, 1)->lockBlock(at(0, 1)->getPosition(), 2, false);
    battle->putBlock(new Block(Block::TYPE_SOLDERING_RED, 0, 2, false, 0, 0));
    chainReds();
    battle->clearSelectedBlock();
    Block* locked = at(0, 1);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->status, Block::STATUS_LOCK);
    EXPECT_EQ(locked->count, 1);
    EXPECT_FALSE(locked->isChained);
    EXPECT_EQ(locked->sprBlock->getColor(), g2d::Color3B(128, 128, 128));
    ASSERT_NE(at(0, 2), nullptr);
    EXPECT_EQ(at(0, 2)->count, 2);
    EXPECT_EQ(battle->modifiers().solderingFor(Unit::JOB_WARRIOR), 2);
    EXPECT_EQ(at(0, 0), nullptr);
    g2d::Node* ring = at(0, 2)->sprOverlay->getChildByTag(Block::TAG_SOLDERING_HIT);
    ASSERT_NE(ring, nullptr);
    frames(3);  // the charge swells the hit ring
    EXPECT_GT(ring->getScale(), 1.0f);
}

TEST_F(ScenePuzzleClearTest, ABlackHoleCountsDownWhileTracedAndCountsBackWhenTheChainIsRefused) {
    // The digit frames are registered before the hole is made, because its number label is
    // expected as soon as the block is on the board.
    for (int digit = 0; digit <= 9; ++digit) addFrame("block_num_" + std::to_string(digit) + ".png");
    Block* hole = new Block(Block::TYPE_BLACKHOLE, 0, 0, false, 3, 0);
    battle->putBlock(hole);
    ASSERT_NE(hole->lblHoleNumber, nullptr);
    EXPECT_EQ(hole->lblHoleNumber->getNumber(), 3);
    // This test traces with selectBlock instead of filling the chain directly, as it is the
    // tracing that counts the number down. Two blocks are too few, so the clear refuses them and
    // the label returns from 2 to 3.
    battle->selectBlock(hole);
    battle->selectBlock(at(0, 1));
    EXPECT_EQ(hole->lblHoleNumber->getNumber(), 2);  // four may go, two are in
    battle->clearSelectedBlock();
    EXPECT_EQ(hole->lblHoleNumber->getNumber(), 3);
    EXPECT_EQ(at(0, 1)->blockType, Block::TYPE_RED);  // the short chain took nothing
}

TEST_F(ScenePuzzleClearTest, BreakingABlockBurstsTheBubblesBesideIt) {
    layBoard({"rrrrr", "oooo", "ggggg"});
    // Rows 2, 3 and 4 of column 0 reach rows 1 to 3 of column 1, so the bubble at row 0 has no
    // cleared neighbour and stays.
    chain({{0, 3}, {0, 4}, {0, 2}});
    battle->clearSelectedBlock();
    // A block of an even column touches the same row and the row above in the next column.
    for (int row : {1, 2, 3}) EXPECT_EQ(at(1, row), nullptr) << row;
    EXPECT_NE(at(1, 0), nullptr);
}

TEST_F(ScenePuzzleClearTest, SkillBlocksGoOffInASecondPassThatRaisesTheCombo) {
    layBoard({"sssrr", "bbbb", "ggggg"});
    chain({{0, 0}, {0, 1}, {0, 2}});
    // The first pass removes none of the swords. It marks them as triggered and queues them, and
    // they stay on the board until the second pass.
    battle->clearSelectedBlock();
    EXPECT_EQ(battle->skillBlocks().size(), 3u);
    EXPECT_TRUE(battle->isSecondPass());
    EXPECT_EQ(battle->getState(), 13);
    EXPECT_NE(at(0, 0), nullptr);
    EXPECT_TRUE(at(0, 0)->isSkillTriggered);
    // Enough frames for the second pass to run. It counts as a clear of its own, so the combo goes
    // from 0 to 1, and the battle moves on only after the queue is empty.
    seconds(1.5f);
    EXPECT_EQ(ScenePuzzle::curCombo, 1);
    EXPECT_TRUE(battle->skillBlocks().empty());
    EXPECT_FALSE(battle->isSecondPass());
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AFTER_CLEAR);
}

TEST_F(ScenePuzzleClearTest, ADoorOpensOnTheFirstHitAndItsSkillGoesOffOnTheNext) {
    for (int frame = 0; frame <= 4; ++frame) addFrame("block_door_ani" + std::to_string(frame) + ".png");
    Block* door = new Block(Block::TYPE_RED, 0, 2, false, 0, 0);
    battle->putBlock(door);
    // doorBlock puts a sword behind the door. The first hit spends itself on the opening: the
    // block stays and no skill is queued.
    door->doorBlock(Block::TYPE_SWORD);
    chainReds();
    battle->clearSelectedBlock();
    EXPECT_EQ(at(0, 2), door);
    EXPECT_FALSE(door->isDoorClosed);
    EXPECT_TRUE(battle->skillBlocks().empty());
    // The door swings open once and stays open.
    EXPECT_EQ(door->sprOverlay->numberOfRunningActions(), 1u);
    seconds(0.5f);
    EXPECT_EQ(door->sprOverlay->numberOfRunningActions(), 0u);

    // The '.' is laid as a blue block, which the new door replaces on the next line. This door is
    // set open by hand, so the clear acts as the second hit and queues the sword's skill.
    layBoard({"rr.rr", "bbbb", "ggggg"});
    battle->putBlock(door = new Block(Block::TYPE_RED, 0, 2, false, 0, 0));
    door->doorBlock(Block::TYPE_SWORD);
    door->isDoorClosed = false;
    chainReds();
    battle->clearSelectedBlock();
    ASSERT_EQ(battle->skillBlocks().size(), 1u);
    EXPECT_EQ(battle->skillBlocks()[0], door);

    // The pass that spends the skill shuts the door again; the block stays for the next opening.
    seconds(1.5f);
    EXPECT_EQ(at(0, 2), door);
    EXPECT_TRUE(door->isDoorClosed);
    EXPECT_FALSE(door->isSkillTriggered);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AFTER_CLEAR);
}

TEST_F(ScenePuzzleClearTest, RemovingABlockLeavesNoListHoldingIt) {
    chainReds();
    Block* middle = at(0, 1);
    // The block must leave the chain as well as the board, or the chain would keep a pointer to a
    // removed block. The other two reds remain in it.
    battle->removeBlock(middle, false);
    EXPECT_EQ(at(0, 1), nullptr);
    EXPECT_EQ(battle->chainBlocks().size(), 2u);
    // Null is accepted here: the test passes as long as the call returns.
    battle->removeBlock(nullptr, false);
}

}  // namespace
}  // namespace KRV
