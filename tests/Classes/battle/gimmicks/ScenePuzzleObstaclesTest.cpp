/*
 * Runs a battle on a hand-laid board through single states and checks what the obstacle blocks do
 * in them. A typical test opens the battle with openWithBoard(), replaces chosen cells with put(),
 * calls one of the state helpers and then reads types, statuses and counts back from the board.
 * Effects that take time are checked by stepping the clock with seconds() to just before and just
 * after the change. Cells are (column, row) from zero; even columns have five rows and odd columns
 * four, so which side cells touch a block depends on its column's parity. The last two tests call
 * the battle's methods directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/ZR_Math.h"
#include "tests/Classes/battle/gimmicks/GimmickFixture.h"

namespace KRV {
namespace {

// Obstacles in their slots: after a clear (state 12), at the end of the player's attack phase
// (state 15), at the turn's end (state 16) and after the enemy turn (state 21).
class ScenePuzzleObstaclesTest : public battletest::GimmickFixture {
  protected:
    // The tick counts go to runState() with their state. An effect that outlasts them needs
    // seconds() afterwards, as the door's change does.
    static constexpr int kAfterClearTicks = 32;
    static constexpr int kTurnEndTicks = 27;

    void afterClear() { runState(ScenePuzzle::STATE_AFTER_CLEAR, kAfterClearTicks); }
    void endOfAttackPhase() { runState(ScenePuzzle::STATE_ATTACK, 1); }
    void turnEnd() { runState(ScenePuzzle::STATE_TURN_END, kTurnEndTicks); }
    void enemyTurn() { runState(ScenePuzzle::STATE_ENEMY_TURN, 1); }

    // Compares the block with the list it is given and works out no geometry itself, so the caller
    // must list the right cells for the column's parity. For (3,2) the side cells are rows 2 and
    // 3; for an even column they would be rows 1 and 2.
    static bool isNeighbourOf(const Block* block, std::initializer_list<std::pair<int, int>> cells) {
        for (auto [column, row] : cells)
            if (block->column == column && block->row == row) return true;
        return false;
    }
};

TEST_F(ScenePuzzleObstaclesTest, IvySpreadsToOnePlainNeighbourAfterAClear) {
    ASSERT_NE(openWithBoard({}), nullptr);
    // The ivy's six neighbours are (3,1), (3,3), (2,2), (2,3), (4,2) and (4,3). The iron and the
    // lock below take away two of them, which leaves four cells for the new ivy.
    put(Block::TYPE_RED, 3, 2, 0, Block::STATUS_IVY);
    put(Block::TYPE_IRON, 3, 1);
    put(Block::TYPE_RED, 2, 2, 1, Block::STATUS_LOCK);
    afterClear();
    std::vector<const Block*> ivy;
    for (const auto& column : battle->board()[0])
        for (const Block* block : column)
            if (block && block->status == Block::STATUS_IVY) ivy.push_back(block);
    // Must stay an ASSERT: the next line reads ivy[1], which exists only if the ivy has spread.
    ASSERT_EQ(ivy.size(), 2u);
    // The scan runs column by column, so the new ivy can come before or after the first one. Grown
    // at (2,3) it is ivy[0]; grown at (3,3) it is ivy[1].
    const Block* grown = ivy[0]->column == 3 && ivy[0]->row == 2 ? ivy[1] : ivy[0];
    // Only plain neighbours take it: not the iron above, not the locked block.
    EXPECT_TRUE(isNeighbourOf(grown, {{3, 3}, {2, 3}, {4, 2}, {4, 3}})) << grown->column << "," << grown->row;
}

TEST_F(ScenePuzzleObstaclesTest, FiveBonesFlyTogetherIntoASkullOfThree) {
    ASSERT_NE(openWithBoard({}), nullptr);
    // Four bones are laid here and (0,4) stays plain. The enemy turn adds the fifth, and five are
    // enough to set them flying.
    for (int row = 0; row < 4; ++row) put(Block::TYPE_BLUE, 0, row, 0, Block::STATUS_BONE);
    enemyTurn();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(countStatus(Block::STATUS_BONE), 0);  // the bones leave their blocks
    Block* site = battle->skullSite();
    ASSERT_NE(site, nullptr);
    // The cell is copied while the site is known: skullSite() is null once the skull has formed,
    // and the checks below look the block up by its cell.
    const int column = site->column;
    const int row = site->row;
    // The two steps bracket the change. At 1.4 s the site is still blue, at 1.6 s it is the skull.
    seconds(1.4f);
    EXPECT_EQ(typeAt(column, row), Block::TYPE_BLUE);
    seconds(0.2f);
    EXPECT_EQ(typeAt(column, row), Block::TYPE_SKULL);
    EXPECT_EQ(at(column, row)->count, 3);
    EXPECT_EQ(battle->skullSite(), nullptr);
}

TEST_F(ScenePuzzleObstaclesTest, FiveBonesWithNoFreeNeighbourLeftWaitForOne) {
    ASSERT_NE(openWithBoard({}), nullptr);
    for (int row = 0; row < 4; ++row) {
        put(Block::TYPE_BLUE, 0, row, 0, Block::STATUS_BONE);
        // Bones in column 0 touch column 1 and each other, so iron in all four rows of column 1
        // leaves (0,4) as their one free neighbour. Once that cell holds a bone too, no plain
        // neighbour is left for a skull site.
        put(Block::TYPE_IRON, 1, row);
    }
    enemyTurn();  // the only free neighbour, (0, 4), takes the fifth bone
    EXPECT_EQ(statusAt(0, 4), Block::STATUS_BONE);
    EXPECT_EQ(countStatus(Block::STATUS_BONE), 5);
    EXPECT_EQ(battle->skullSite(), nullptr);
    // Two seconds is past the 1.6 s by which the skull stands in the test above, so a late one
    // would be seen.
    seconds(2);
    EXPECT_EQ(countType(Block::TYPE_SKULL), 0);
}

TEST_F(ScenePuzzleObstaclesTest, AnOpenDoorClosesOverANewAdvancedSkillBlock) {
    ASSERT_NE(openWithBoard({}), nullptr);
    addFrames("block_door_ani%d.png", 0, 4);
    Block* door = put(Block::TYPE_RED, 2, 2);
    // The block takes the given type behind the door, as the bomb check at the end shows. The door
    // is then opened by hand, because the clear closes open doors and leaves closed ones alone;
    // the second block keeps its door shut for comparison.
    door->doorBlock(Block::TYPE_SWORD);
    door->isDoorClosed = false;
    // Set so the test can see that closing the door also resets the trigger.
    door->isSkillTriggered = true;
    Block* shut = put(Block::TYPE_RED, 4, 2);
    shut->doorBlock(Block::TYPE_BOMB);
    afterClear();
    EXPECT_TRUE(door->isDoorClosed);
    EXPECT_FALSE(door->isSkillTriggered);
    seconds(0.4f);
    EXPECT_TRUE(door->isAdvanced);
    // The test accepts any skill block here, so it does not depend on which one the door picks.
    EXPECT_TRUE(Block::isSkillBlock(door->blockType));
    EXPECT_EQ(door->status, Block::STATUS_DOOR);
    EXPECT_FALSE(shut->isAdvanced);  // a closed door is left as it was
    EXPECT_EQ(shut->blockType, Block::TYPE_BOMB);
}

// One shot of a cannon. The direction is the cannon's count, 0 to 5: 0 is down, 1 down-left, 2
// up-left, 3 up and 5 down-right. With targetColumn at -1 no target is laid and the remaining
// target fields are not read.
struct CannonCase {
    const char* name;
    int column;
    int row;
    int direction;
    int targetColumn;  // -1: nothing to hit
    int targetRow;
    // Zero lays a plain red block, and a positive value locks that block with this count first.
    int targetLockBefore;  // -1: the target is iron
    // Above zero the target must be locked with this count; otherwise a target must end with no
    // status.
    int targetLockAfter;
};

TEST_F(ScenePuzzleObstaclesTest, ACannonLocksWhatItFacesRecoilsAndTurns) {
    // The sideways cases depend on column parity. Up-left from (3,1) is (2,1), in the same row
    // because column 3 is odd; down-right from (2,2) is (3,2), in the same row because column 2 is
    // even.
    const CannonCase cases[] = {
        {"down onto a plain block", 2, 2, 0, 2, 3, 0, 1},
        {"up-left from an odd column", 3, 1, 2, 2, 1, 0, 1},
        {"down-right raises a lock", 2, 2, 5, 3, 2, 1, 2},
        {"up at iron deflects", 4, 2, 3, 4, 1, -1, -1},
        {"down from the bottom row", 2, 4, 0, -1, -1, 0, 0},
        {"down-left off the board", 0, 1, 1, -1, -1, 0, 0},
    };
    for (const CannonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The battle is opened anew for each case, so locks and turned cannons do not carry over
        // to the next one.
        ASSERT_NE(openWithBoard({}), nullptr);
        Block* cannon = put(Block::TYPE_CANNON, c.column, c.row);
        cannon->count = c.direction;
        Block* target = nullptr;
        if (c.targetColumn >= 0) {
            target = c.targetLockBefore < 0 ? put(Block::TYPE_IRON, c.targetColumn, c.targetRow)
                                            : put(Block::TYPE_RED, c.targetColumn, c.targetRow);
            // A lock that is already there is raised rather than replaced: the case that starts at
            // 1 must end at 2.
            if (c.targetLockBefore > 0) target->lockBlock(target->getPosition(), c.targetLockBefore, false);
        }
        afterClear();
        frames(2);
        if (target && c.targetLockAfter > 0) {
            EXPECT_EQ(target->status, Block::STATUS_LOCK);
            EXPECT_EQ(target->count, c.targetLockAfter);
        } else if (target) {
            EXPECT_EQ(target->status, Block::STATUS_NONE);
        }
        EXPECT_EQ(cannon->count, c.direction);  // it turns once the ball is back
        seconds(1.3f);
        // The direction wraps after 5, so the down-right cannon goes from 5 to 0. Cannons with
        // nothing to hit turn as well: the one on the bottom row goes from 0 to 1.
        EXPECT_EQ(cannon->count, (c.direction + 1) % 6);
        g2d::Node* ball = cannon->sprBlock->getChildByTag(Block::TAG_CANNON_BALL);
        ASSERT_NE(ball, nullptr);
        // getChildByTag() returns a single node and would not show a second ball, so the children
        // are counted.
        int balls = 0;
        for (const g2d::Node* child : cannon->sprBlock->getChildren())
            balls += child->getTag() == Block::TAG_CANNON_BALL ? 1 : 0;
        EXPECT_EQ(balls, 1);  // the old ball went
    }
}

TEST_F(ScenePuzzleObstaclesTest, PipesFlipColoursIntoSkillBlocksAndBackAtTheTurnsEnd) {
    ASSERT_NE(openWithBoard({}), nullptr);
    addFrames("block_trance_%d.png", 0, 5);
    put(Block::TYPE_RED, 1, 1);
    Block* sword = put(Block::TYPE_SWORD, 2, 2);
    // Set so the test can see that a skill block turned back into a colour also loses its advanced
    // mark.
    sword->isAdvanced = true;
    put(Block::TYPE_YELLOW, 4, 0, 1, Block::STATUS_LOCK);
    put(Block::TYPE_IRON, 5, 0);
    // (1,1), (2,2), (4,0), (5,0); then codes naming no cell: column digit 9, row digit 7, row 4 of an
    // odd column.
    battle->createPipe(7, 22LL + 33LL * 100 + 51LL * 10'000 + 61LL * 1'000'000 + 92LL * 100'000'000 +
                              37LL * 10'000'000'000 + 25LL * 1'000'000'000'000);
    ASSERT_EQ(battle->pipeCells().size(), 4u);
    endOfAttackPhase();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_TURN_END);
    seconds(0.5f);
    EXPECT_EQ(typeAt(1, 1), Block::TYPE_RED);  // the pipe turns for 0.6 s first
    seconds(0.2f);
    EXPECT_EQ(typeAt(1, 1), Block::TYPE_SWORD);
    EXPECT_EQ(typeAt(2, 2), Block::TYPE_RED);
    EXPECT_FALSE(at(2, 2)->isAdvanced);
    EXPECT_EQ(typeAt(4, 0), Block::TYPE_YELLOW);  // a block under a status is left alone
    EXPECT_EQ(typeAt(5, 0), Block::TYPE_IRON);
}

TEST_F(ScenePuzzleObstaclesTest, EyesTurnTheirBlockIntoARandomColourAtTheTurnsEnd) {
    ASSERT_NE(openWithBoard({"yyyyy", "yyyy", "yyyyy"}), nullptr);
    // Fixes the random generator, so the eye draws the same colour on each run.
    ZR_ENGINE::ZR_Math::setState(11);
    // Starts as a sword, which is no colour, so the check on the new type cannot pass by leaving
    // the block as it was.
    Block* eye = put(Block::TYPE_SWORD, 1, 1, 0, Block::STATUS_EYE);
    endOfAttackPhase();
    EXPECT_TRUE(Block::isColour(eye->blockType));
    EXPECT_EQ(eye->status, Block::STATUS_EYE);
    EXPECT_FALSE(eye->sprBlock->isVisible());  // it shows after 0.2 s
    seconds(0.3f);
    EXPECT_TRUE(eye->sprBlock->isVisible());
}

TEST_F(ScenePuzzleObstaclesTest, SolderingBlocksGoBackToOneAtTheEndOfTheAttackPhase) {
    ASSERT_NE(openWithBoard({}), nullptr);
    Block* soldering = put(Block::TYPE_SOLDERING_RED, 3, 2, 8);
    soldering->sprOverlay->setVisible(true);
    // The factor is kept apart from the block's own count, so both are set to 8 and both must come
    // back to 1.
    battle->modifiers().solderingFactor[Unit::JOB_WARRIOR] = 8;
    endOfAttackPhase();
    EXPECT_EQ(soldering->count, 1);
    EXPECT_EQ(battle->modifiers().solderingFor(Unit::JOB_WARRIOR), 1);
    EXPECT_EQ(soldering->sprBlock->getColor(), g2d::Color3B(128, 128, 128));
    EXPECT_FALSE(soldering->sprOverlay->isVisible());
    EXPECT_FALSE(soldering->sprRing->isVisible());
}

TEST_F(ScenePuzzleObstaclesTest, HolyWaterAndShieldsCountDownAndLeaveAtZero) {
    ASSERT_NE(openWithBoard({}), nullptr);
    Block* holy = put(Block::TYPE_HOLYWATER, 1, 1, 2);
    put(Block::TYPE_HOLYWATER, 3, 1, 1);
    put(Block::TYPE_SHIELD, 5, 1, 1);
    turnEnd();
    EXPECT_EQ(holy->count, 1);
    EXPECT_EQ(typeAt(1, 1), Block::TYPE_HOLYWATER);
    // The one left is the block at (1,1), which went from 2 to 1. The one at (3,1) went from 1 to
    // 0 and its cell got another block.
    EXPECT_EQ(countType(Block::TYPE_HOLYWATER), 1);
    EXPECT_EQ(countType(Block::TYPE_SHIELD), 0);
    EXPECT_NE(at(3, 1), nullptr);  // refilled
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ENEMY_TURN);
}

TEST_F(ScenePuzzleObstaclesTest, DevilsAndSkullsAtZeroStrikeThePartyHalfASecondLater) {
    ASSERT_NE(openWithBoard({}), nullptr);
    Block* devil = put(Block::TYPE_DEVIL, 1, 1, 2);
    put(Block::TYPE_DEVIL, 3, 1, 1);
    put(Block::TYPE_SKULL, 5, 1, 1);
    const std::int64_t before = battle->partyHP();
    turnEnd();
    // With a strike pending the battle stops in this state instead of going straight on to the
    // enemy turn, as it does when holy water and shields run out.
    EXPECT_EQ(battle->getState(), 18);
    EXPECT_EQ(devil->count, 1);
    EXPECT_EQ(countType(Block::TYPE_DEVIL), 1);
    EXPECT_EQ(countType(Block::TYPE_SKULL), 0);
    // The counters have already left the board, but the pool is untouched at 0.4 s and lower by
    // 0.6 s.
    seconds(0.4f);
    EXPECT_EQ(battle->partyHP(), before);
    seconds(0.2f);
    EXPECT_LT(battle->partyHP(), before);
}

TEST_F(ScenePuzzleObstaclesTest, AChainThroughAnIgnitionBlockRemembersItsCells) {
    ASSERT_NE(openWithBoard({"rrrrr"}), nullptr);
    put(Block::TYPE_IGNITION, 0, 2);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    // A traced chain ends: its cells go into the ignition list before the clear.
    battle->recordTouchBegan(at(0, 0)->getPosition());
    // A tick of zero hands over the recorded touch without moving the clock.
    battle->tick(0);
    ASSERT_TRUE(battle->isTracing());
    // The chain is written directly instead of dragging from cell to cell. The third cell holds
    // the ignition block, and it must be in the remembered list too, in chain order.
    battle->chainBlocks() = {at(0, 0), at(0, 1), at(0, 2)};
    battle->recordTouchEnded(at(0, 2)->getPosition());
    battle->tick(0);
    EXPECT_EQ(battle->igniteCells(), (std::vector<BoardCell>{{0, 0}, {0, 1}, {0, 2}}));
}

}  // namespace
}  // namespace KRV

namespace KRV {
namespace {

TEST_F(ScenePuzzleObstaclesTest, DoubleDamageCellsAreMarkedOnlyWhereACodeNamesACell) {
    ASSERT_NE(openWithBoard({}), nullptr);
    // (2,1), then a code of column digit 8, then (3,3).
    battle->createDoubleDamageBlock(3, 32LL + 81LL * 100 + 44LL * 10'000);
    ASSERT_EQ(battle->doubleDamageCells().size(), 2u);
    const ScenePuzzle::DoubleDamageCell& first = battle->doubleDamageCells()[0];
    EXPECT_EQ(std::make_pair(first.column, first.row), std::make_pair(2, 1));
    EXPECT_EQ(battle->doubleDamageCells()[1].column, 3);
    EXPECT_EQ(first.frame->getPosition(), Block::cellCentre(2, 1));
    // The frame starts at five times its size and has shrunk to normal within 0.6 s.
    EXPECT_FLOAT_EQ(first.frame->getScale(), 5);
    g2d::Node* marker = first.frame->getChildByTag(ScenePuzzle::TAG_DOUBLE_DAMAGE_MARKER);
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->isVisible());
    seconds(0.6f);
    EXPECT_FLOAT_EQ(first.frame->getScale(), 1);
    EXPECT_EQ(first.frame->getOpacity(), 255);
}

TEST_F(ScenePuzzleObstaclesTest, OnlyAWorldBossOfIdTenOrMoreRecoloursTheBoardWhenItStomps) {
    // One id on either side of the limit: 9 must leave the board alone and 950 must recolour it.
    for (int id : {9, 950}) {
        SCOPED_TRACE(id);
        data->boss = BossRecord{id, 900, 50000, 50000, 1, 3, 3, -1};
        ASSERT_NE(openWithBoard({"rrrrr", "gggg", "yyyyy"}, ScenePuzzle::MODE_WORLD_BOSS), nullptr);
        put(Block::TYPE_IRON, 6, 0);
        battle->hellBustBlocks();
        std::set<int> colours;
        for (const auto& column : battle->board()[0])
            for (const Block* block : column)
                if (block && Block::isColour(block->blockType)) colours.insert(block->blockType);
        // Unchanged, the board has four colours: the red, green and yellow columns laid above and
        // the blue that fills the others. A recoloured board has a single one.
        EXPECT_EQ(colours.size(), id >= 10 ? 1u : 4u);
        EXPECT_EQ(typeAt(6, 0), Block::TYPE_IRON);
        if (id >= 10) {
            // Lower rows and odd columns change a little later.
            EXPECT_TRUE(at(0, 0)->sprBlock->isVisible());
            EXPECT_FALSE(at(0, 4)->sprBlock->isVisible());
            seconds(0.25f);
            EXPECT_TRUE(at(0, 4)->sprBlock->isVisible());
        }
    }
}

}  // namespace
}  // namespace KRV
