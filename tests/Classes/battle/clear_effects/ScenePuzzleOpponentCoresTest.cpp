/*
 * Checks that a clear made on the opponent's turn sends its power cores to the opponent's fighters
 * and not to the player's. Both sides field one warrior, so red suits both and the turn alone
 * decides who is fed.
 */
#include <gtest/gtest.h>

#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

// On the opponent's turn of a player-against-player battle its board is in play and its cards move.
class OpponentCoresTest : public battletest::OpenBattleFixture {
  protected:
    Block* onOpponentBoard(int column, int row) const { return battle->board()[1][column][row]; }
};

TEST_F(OpponentCoresTest, OnTheOpponentsTurnRedBlocksPowerTheOpponentsWarriors) {
    addFrame("block_core_red.png");
    data->baseCards = {{21, BaseCardRecord{21, 100, 1000, Unit::JOB_WARRIOR, 0, 0, 0}},
                       {31, BaseCardRecord{31, 100, 2000, Unit::JOB_WARRIOR, 0, 0, 0}}};
    data->myPvp = {{21, 100, 1000}};
    data->enemyPvp = {{31, 100, 2000}};
    ASSERT_NE(open(ScenePuzzle::MODE_PVP), nullptr);
    Unit* mine = ScenePuzzle::userUnit[0];
    Unit* theirs = ScenePuzzle::enemyUnit[0];
    ASSERT_TRUE(mine && theirs);
    // The turn has to change before the board is laid, so that the reds land on board 1, from
    // which the chain below is taken.
    battle->SetTurn(1);
    layBoard({"rrrrr"});
    battle->chainBlocks() = {onOpponentBoard(0, 0), onOpponentBoard(0, 1), onOpponentBoard(0, 2)};
    battle->clearSelectedBlock();
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(theirs->coreFor(0, row), nullptr);
        EXPECT_TRUE(theirs->coreFor(0, row)->isVisible()) << row;
        // The player's warrior has cores for these cells too; they must exist but stay hidden.
        ASSERT_NE(mine->coreFor(0, row), nullptr);
        EXPECT_FALSE(mine->coreFor(0, row)->isVisible()) << row;
    }
}

}  // namespace
}  // namespace KRV
