/*
 * Plays the hammer, the brush and the move tool by touch, and checks how a board with no possible
 * chain is replaced. A tool test lays its board, enters the player's turn, touches the tool block
 * to open its state, then touches a target or some other block. The hammer and a completed move
 * use up the turn, which toolTurn() reports; the brush and a refused target return to the player's
 * turn. The dead-board tests fill the refill rails with iron or clear them, and follow the
 * replacement by stepping the clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Engine/ZR_Math.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "tests/Classes/battle/gimmicks/GimmickFixture.h"
#include "ui/Localization.h"

namespace KRV {
namespace {

// The tools are touched like any block: the touch is recorded and the next tick hands it to the tool.
class ScenePuzzleToolsTest : public battletest::GimmickFixture {
  protected:
    // Began and ended each get their own tick, so the battle handles them one after the other.
    // Both ticks are of zero length, so animations stay where they are until a test calls
    // seconds(). Without a block the touch lands at (-100, -100).
    void touch(const Block* block) {
        const g2d::Vec2 point = block ? block->getPosition() : g2d::Vec2(-100, -100);
        battle->recordTouchBegan(point);
        battle->tick(0);
        battle->recordTouchEnded(point);
        battle->tick(0);
    }

    // Markers outlive the touch that dismisses them, so tests wait 0.3 s before they expect zero.
    std::size_t markers() const { return battletest::named(battle, ScenePuzzle::kToolMarkerName).size(); }

    static g2d::Color3B tintOf(const Block* block) { return block->sprBlock->getColor(); }
    static constexpr g2d::Color3B kGrey{128, 128, 128};
    static constexpr g2d::Color3B kWhite{255, 255, 255};

    // A hammer at (3,2) with its six neighbours (3,1), (3,3), (2,2), (2,3), (4,2), (4,3).
    Block* layHammer(const std::vector<std::string>& columns) {
        // Returns null if the battle does not open, so callers must assert on the result before
        // they touch it.
        if (!openWithBoard(columns)) return nullptr;
        Block* hammer = put(Block::TYPE_HAMMER, 3, 2);
        // Comes after the board is laid: entering the player's turn is also when a board without a
        // chain is cleared away, as the dead-board tests show.
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
        return hammer;
    }
};

TEST_F(ScenePuzzleToolsTest, TheHammerMarksItsNeighboursAndSmashesEveryBlockOfTheTouchedColour) {
    // Reds lie at the far corners (0,0) and (6,4), away from the hammer, to show that the smash
    // takes the colour from the whole board and not just from the neighbours.
    Block* hammer = layHammer({"rbbbb", "bbbb", "gbbbb", "bbbb", "bbbbb", "bbbb", "bbbbr"});
    ASSERT_NE(hammer, nullptr);
    put(Block::TYPE_RED, 2, 2);
    put(Block::TYPE_HOLYWATER, 4, 2, 3);
    put(Block::TYPE_RAINBOW, 3, 1);
    touch(hammer);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_HAMMER);
    EXPECT_TRUE(hammer->isSkillTriggered);
    EXPECT_EQ(battle->toolBlock(), hammer);
    // Six neighbours less the holy water at (4,2) make five. The rainbow at (3,1) counts as a
    // target.
    EXPECT_EQ(battle->toolTargets().size(), 5u);  // not the holy water
    EXPECT_EQ(markers(), 5u);
    // Targets keep their own colour. Blocks that cannot be chosen are greyed, and so is the
    // hammer.
    EXPECT_EQ(tintOf(at(2, 2)), kWhite);
    EXPECT_EQ(tintOf(at(4, 2)), kGrey);
    EXPECT_EQ(tintOf(at(0, 0)), kGrey);
    EXPECT_EQ(tintOf(hammer), kGrey);

    touch(at(2, 2));
    EXPECT_TRUE(battle->toolTurn());
    for (auto [column, row] : {std::pair{0, 0}, {2, 2}, {6, 4}, {3, 2}}) EXPECT_EQ(at(column, row), nullptr);
    // The green block sits above the emptied (2,2) and is still in its cell, because nothing has
    // fallen yet.
    EXPECT_EQ(typeAt(2, 0), Block::TYPE_GREEN);
    EXPECT_EQ(ScenePuzzle::userUnit[0]->multiplier, 4);  // the warrior, by the three reds and the hammer
    EXPECT_EQ(ScenePuzzle::userUnit[1]->multiplier, 0);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AFTER_CLEAR);
    seconds(0.3f);
    EXPECT_EQ(markers(), 0u);
}

TEST_F(ScenePuzzleToolsTest, AHammerOnARainbowSmashesARandomColourAndAShortListStillClears) {
    Block* hammer = layHammer({"bbbbb", "bbbb", "bbbbb", "bbbb", "bbbbb", "bbbb", "bbbbb"});
    ASSERT_NE(hammer, nullptr);
    Block* rainbow = put(Block::TYPE_RAINBOW, 3, 1);
    // Red, yellow and green have one block each, so a draw of one of them smashes a single block
    // along with the hammer. That is the short list that must still clear.
    put(Block::TYPE_YELLOW, 0, 0);
    put(Block::TYPE_RED, 6, 0);
    put(Block::TYPE_GREEN, 6, 2);
    touch(hammer);
    // The test draws the number itself, then puts the generator back so the touch draws the same
    // one. This holds as long as the touch makes no other draw before it.
    const std::uint64_t seed = ZR_ENGINE::ZR_Math::getState();
    const int colour = ZR_ENGINE::ZR_Math::getRandom(0, 4);
    ZR_ENGINE::ZR_Math::setState(seed);
    touch(rainbow);
    EXPECT_EQ(countType(colour), 0) << "colour " << colour;
    EXPECT_EQ(at(3, 2), nullptr);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AFTER_CLEAR);
    EXPECT_TRUE(battle->toolTurn());
}

TEST_F(ScenePuzzleToolsTest, TouchingANonTargetGivesTheHammerBack) {
    Block* hammer = layHammer({});
    ASSERT_NE(hammer, nullptr);
    touch(hammer);
    ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_HAMMER);
    // (0,0) does not touch the hammer at (3,2), so it is no target and the touch cancels the tool.
    touch(at(0, 0));
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(at(3, 2), hammer);
    EXPECT_FALSE(hammer->isSkillTriggered);
    EXPECT_FALSE(hammer->sprGlow->isVisible());
    EXPECT_EQ(battle->toolBlock(), nullptr);
    EXPECT_TRUE(battle->toolTargets().empty());
    EXPECT_FALSE(battle->toolTurn());
    EXPECT_EQ(tintOf(at(0, 0)), kWhite);
    EXPECT_EQ(tintOf(hammer), kWhite);
    // The board has 32 cells, four columns of five and three of four. All are blue except the
    // hammer, so 31 shows that nothing was smashed.
    EXPECT_EQ(countType(Block::TYPE_BLUE), 31);
    seconds(0.3f);
    EXPECT_EQ(markers(), 0u);
}

TEST_F(ScenePuzzleToolsTest, ATurnSpentOnTheHammerCountsNothingDownAndSkipsTheEnemies) {
    Block* hammer = layHammer({});
    ASSERT_NE(hammer, nullptr);
    // The only red on the board, so the smash empties cells in columns 2 and 3 alone. The blocks
    // watched below stand in columns 0, 1 and 5 and keep their cells.
    put(Block::TYPE_RED, 2, 2);
    // The counters are laid at 1, the count at which an ordinary turn end would remove them or
    // make the devil strike.
    Block* holy = put(Block::TYPE_HOLYWATER, 0, 0, 1);
    Block* devil = put(Block::TYPE_DEVIL, 5, 0, 1);
    Block* shield = put(Block::TYPE_SHIELD, 5, 1, 1);
    put(Block::TYPE_YELLOW, 1, 1);
    // Code 22 is the cell (1,1), where the yellow block stands. In an ordinary turn the pipe would
    // flip it after 0.6 s, so the 0.8 s wait below is long enough to notice.
    battle->createPipe(1, 22);
    touch(hammer);
    touch(at(2, 2));
    ASSERT_TRUE(battle->toolTurn());
    runState(ScenePuzzle::STATE_ATTACK, 1);
    seconds(0.8f);
    EXPECT_EQ(typeAt(1, 1), Block::TYPE_YELLOW);  // the pipe did not turn
    runState(ScenePuzzle::STATE_TURN_END, 27);
    EXPECT_EQ(at(0, 0), holy);
    EXPECT_EQ(holy->count, 1);
    EXPECT_EQ(at(5, 0), devil);
    EXPECT_EQ(devil->count, 1);
    EXPECT_EQ(at(5, 1), shield);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ENEMY_TURN);
    // In the enemy turn this call leads straight back to the player's turn and clears the tool
    // flag, so the next turn counts down as usual.
    battle->timerPerformed();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_FALSE(battle->toolTurn());
}

TEST_F(ScenePuzzleToolsTest, TheBrushPaintsItsColourNeighboursAndItselfAndTheTurnGoesOn) {
    ASSERT_NE(openWithBoard({}), nullptr);
    Block* brush = put(Block::TYPE_BRUSH, 3, 2);
    put(Block::TYPE_RED, 3, 1);
    put(Block::TYPE_BLUE, 2, 2);
    // A lock does not keep a coloured neighbour from being painted, and the paint takes the lock
    // off, as the status check below shows.
    put(Block::TYPE_BLUE, 4, 2, 1, Block::STATUS_LOCK);
    for (auto [column, row] : {std::pair{3, 3}, {2, 3}, {4, 3}}) put(Block::TYPE_IRON, column, row);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    touch(brush);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_BRUSH);
    // The three irons are no targets, which leaves (3,1), (2,2) and (4,2).
    EXPECT_EQ(markers(), 3u);
    touch(at(3, 1));
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_FALSE(battle->toolTurn());
    for (auto [column, row] : {std::pair{3, 1}, {2, 2}, {4, 2}, {3, 2}}) {
        EXPECT_EQ(typeAt(column, row), Block::TYPE_RED) << column << "," << row;
        EXPECT_EQ(statusAt(column, row), Block::STATUS_NONE) << column << "," << row;
    }
    EXPECT_EQ(typeAt(3, 3), Block::TYPE_IRON);
    EXPECT_FALSE(at(2, 2)->sprBlock->isVisible());  // the new colour shows after 0.2 s
    const auto strokes = battletest::named(battle, ScenePuzzle::kBrushStrokeName);
    ASSERT_EQ(strokes.size(), 4u);  // one per target and one on the brush
    const g2d::Vec2 from = Block::cellCentre(2, 2);
    const g2d::Vec2 to = Block::cellCentre(3, 2);
    // The direction from the painted cell to the brush, in degrees. The stroke's rotation has the
    // opposite sign and an offset of 270, so a direction of 30 degrees would give -300.
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
    bool found = false;
    for (g2d::Node* stroke : strokes)
        if (stroke->getPosition() == from) {
            found = true;
            EXPECT_FLOAT_EQ(stroke->getRotation(), -angle - 270);
            // The stroke has the tint of the colour being painted, here red, and not that of the
            // block under it.
            EXPECT_EQ(static_cast<g2d::Sprite*>(stroke)->getColor(), g2d::Color3B(255, 28, 64));
        }
    EXPECT_TRUE(found);
    seconds(0.3f);
    EXPECT_TRUE(at(2, 2)->sprBlock->isVisible());
    EXPECT_EQ(markers(), 0u);
}

TEST_F(ScenePuzzleToolsTest, TheMoveToolRefusesBlocksWithAStatusOrOfASpecialType) {
    ASSERT_NE(openWithBoard({}), nullptr);
    Block* mover = put(Block::TYPE_SWORD, 3, 2, 0, Block::STATUS_MOVE);
    put(Block::TYPE_RED, 0, 0, 1, Block::STATUS_LOCK);
    put(Block::TYPE_IRON, 6, 0);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    // Three refusals in turn: a locked block, an iron block and the tool itself. After each one
    // the mover must be unchanged, since the next round touches it again.
    for (auto [column, row] : {std::pair{0, 0}, {6, 0}, {3, 2}}) {
        touch(mover);
        ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_SHIFT);
        // 32 cells less the locked block, the iron and the mover make 29.
        EXPECT_EQ(markers(), 29u);  // every other plain block
        touch(at(column, row));
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN) << column << "," << row;
        EXPECT_EQ(mover->status, Block::STATUS_MOVE);
        EXPECT_EQ(mover->blockType, Block::TYPE_SWORD);
        EXPECT_FALSE(battle->toolTurn());
        // Lets the old markers go before the next round counts its own.
        seconds(0.3f);
        EXPECT_EQ(markers(), 0u);
    }
}

TEST_F(ScenePuzzleToolsTest, TheMovedSkillBlockGoesOffWhereItLands) {
    // Red is laid at (0,0) alone, so finding red at (3,2) afterwards proves that the two blocks
    // changed places.
    ASSERT_NE(openWithBoard({"rbbbb"}), nullptr);
    Block* mover = put(Block::TYPE_BOMB, 3, 2, 0, Block::STATUS_MOVE);
    mover->isAdvanced = true;
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    touch(mover);
    Block* landing = at(0, 0);
    touch(landing);
    EXPECT_TRUE(battle->toolTurn());
    EXPECT_EQ(typeAt(3, 2), Block::TYPE_RED);
    EXPECT_EQ(statusAt(3, 2), Block::STATUS_NONE);
    EXPECT_FALSE(at(3, 2)->isAdvanced);
    // The bomb, advanced as it was, is set off at once in the landing cell.
    ASSERT_NE(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 0)->blockType, Block::TYPE_BOMB);
    EXPECT_TRUE(at(0, 0)->isAdvanced);
    EXPECT_TRUE(at(0, 0)->isSkillTriggered);
    EXPECT_NE(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    // The red block was moved and not cleared, so the unit that reds feed in the hammer test gets
    // nothing.
    EXPECT_EQ(ScenePuzzle::userUnit[0]->multiplier, 0);
}

// --- the board with no chain -----------------------------------------------------------------------------

class NoMoveBoardTest : public ScenePuzzleToolsTest {
  protected:
    // The rails are static and shared by battles, so they are filled before one is opened. A test
    // that wants ordinary refills clears them again first.
    void SetUp() override {
        ScenePuzzleToolsTest::SetUp();
        // Every refill is iron: no board it makes can chain.
        for (auto& rails : ScenePuzzle::generationStage.rails) rails.assign(12 * 20, Block::TYPE_IRON);
    }

    // A board of iron after the battle's first fill, so refills come from the rails.
    ScenePuzzle* openDeadBoard() {
        if (!open()) return nullptr;
        battle->fillBoard();
        layBoard({"IIIII", "IIII", "IIIII", "IIII", "IIIII", "IIII", "IIIII"});
        settle();
        return battle;
    }
};

TEST_F(NoMoveBoardTest, ADeadBoardFallsRowByRowShowsItsMessageAndRefillsTwoSecondsLater) {
    // Drops the iron rails from SetUp(), so that the refill can chain and the battle settles after
    // a single dead board.
    ScenePuzzle::generationStage.rails = {};
    ASSERT_NE(openDeadBoard(), nullptr);
    // The references keep both sprites alive after their blocks have left the board, so
    // getParent() can still be asked whether they were removed.
    g2d::RefPtr<g2d::Sprite> top = at(0, 0)->sprBlock;
    g2d::RefPtr<g2d::Sprite> bottom = at(0, 4)->sprBlock;
    const float topY = top->getPosition().y;
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(battle->deadBoardsInARow(), 1);
    const auto texts = battletest::named(battle, ScenePuzzle::kBoardMessageName);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getPosition(), g2d::Vec2(160, 160));
    ASSERT_EQ(battletest::named(battle, ScenePuzzle::kBoardMessageBandName).size(), 1u);
    EXPECT_EQ(battletest::named(battle, ScenePuzzle::kBoardMessageBandName)[0]->getPosition(),
              g2d::Vec2(0, 144));

    // The clock is at 0.65 s here and at 0.75 s after the next step. The bottom row is due to go
    // at 0.2 + 0.5 = 0.7 s, between the two.
    seconds(0.65f);
    EXPECT_NE(bottom->getParent(), nullptr);  // the bottom row waits 0.2 s and falls for 0.5 s
    seconds(0.1f);
    EXPECT_EQ(bottom->getParent(), nullptr);
    EXPECT_FLOAT_EQ(top->getPosition().y, topY);  // the top row waits a second
    // Now at 1.55 s, just past the top row's 1.0 + 0.5 = 1.5 s. The next steps reach 1.9 s and 2.1
    // s, either side of the refill.
    seconds(0.8f);
    EXPECT_EQ(top->getParent(), nullptr);
    seconds(0.35f);
    EXPECT_EQ(at(0, 0), nullptr);
    seconds(0.2f);
    ASSERT_NE(at(0, 0), nullptr);  // refilled after 2.0 s
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(battletest::named(battle, ScenePuzzle::kBoardMessageName).size(), 1u);
    seconds(1.0f);
    EXPECT_TRUE(battletest::named(battle, ScenePuzzle::kBoardMessageName).empty());  // 3 s in all
}

TEST_F(NoMoveBoardTest, ABoardThatStaysDeadIsRefilledWithPlainColoursAfterThreeTries) {
    ASSERT_NE(openDeadBoard(), nullptr);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    // The rails still hold iron here, so the refill at 2 s is dead again and the count goes up at
    // once.
    seconds(2.1f);
    EXPECT_EQ(battle->deadBoardsInARow(), 2);  // the second dead board goes the same way
    EXPECT_EQ(at(0, 0), nullptr);
    seconds(2.0f);
    EXPECT_EQ(battle->deadBoardsInARow(), 3);
    // At 6.1 s the third dead board has been replaced from plain colours instead of the rails, and
    // the count is back to zero because a chain exists.
    seconds(2.0f);
    EXPECT_EQ(battle->deadBoardsInARow(), 0);
    EXPECT_TRUE(battle->checkExistChain());
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            if (BoardCell::isOnBoard(column, row)) {
                EXPECT_TRUE(Block::isColour(typeAt(column, row))) << column << "," << row;
            }
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
}

}  // namespace
}  // namespace KRV

namespace KRV {
namespace {

TEST_F(ScenePuzzleToolsTest, TheSecondShuffleIsOfferedInAConfirmDialogAtItsPlace) {
    ASSERT_NE(openWithBoard({}), nullptr);
    battle->dialogReSuffle();
    PopupDialog* dialog = nullptr;
    // The dialog is looked for among the battle's direct children by its type, as no accessor is
    // used for it.
    for (g2d::Node* child : battle->getChildren())
        if (auto* found = dynamic_cast<PopupDialog*>(child)) dialog = found;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), PopupDialog::kConfirm);
    ASSERT_NE(dialog->getBg(), nullptr);
    EXPECT_EQ(dialog->getBg()->getPosition(), g2d::Vec2(160, 360));
    ASSERT_NE(dialog->getTitle(), nullptr);
    // Title and content are compared with the localization table by key, so rewording the text
    // does not break the test.
    EXPECT_EQ(dialog->getTitle()->getString(),
              vu::Localization::instance()->getValue("CARD", "UNIT_SKILL_25"));
    EXPECT_EQ(dialog->getContent()->getString(),
              vu::Localization::instance()->getValue("CARD", "SHUFFLE_AGAIN"));
}

}  // namespace
}  // namespace KRV
