/*
 * Steps an open battle through its turn states and checks what each change leaves behind: whose
 * turn it is, where the boards stand, what the boss's number shows and whether the shield is up.
 * The battle data is filled before open is called, and the units and boards the tests use come
 * from it. After that setState enters a phase, timerPerformed runs one tick of it, and frames lets
 * sprites and banners play out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "net/HttpConnector.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"
#include "ui/GxLabelNumber.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

using battletest::named;

class PvpTurnsTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->myPvp = {{11, 100, 1000}, {12, 100, 1000}};
        data->enemyPvp = {{21, 100, 1000}};
        data->baseCards = {{11, {11, 10, 100, 1}}, {12, {12, 10, 100, 2}}, {21, {21, 10, 100, 3}}};
        ASSERT_NE(open(ScenePuzzle::MODE_PVP), nullptr);
        // fillBoard is given no board, so SetTurn has to select one first. The loop leaves the
        // turn on the last board; each test then draws its own first mover.
        for (int board = 0; board < ScenePuzzle::BOARD_COUNT; ++board) {
            battle->SetTurn(board);
            battle->fillBoard();
        }
    }

    // Every real block of a board, with where it should end up.
    std::vector<Block*> blocksOf(int board) const {
        // Null cells and TYPE_EMPTY blocks are left out, because callers read a position or a
        // sprite from each block returned.
        std::vector<Block*> blocks;
        for (const auto& column : battle->board()[board])
            for (Block* block : column)
                if (block && block->blockType != Block::TYPE_EMPTY) blocks.push_back(block);
        return blocks;
    }

    // The x a block has when its board is in play. Parked boards are measured from it: board 0
    // sits kParkedBoardShift to the left, board 1 the same distance to the right.
    static float restX(const Block* block) { return Block::cellCentre(block->column, block->row).x; }
};

// With the opponent first, the count goes from 0 before any turn to 1 on the opponent's turn,
// stays 1 on the player's, becomes 2 when the opponent comes round again, and stays 2 when that
// state is re-entered from STATE_ATTACK.
TEST_F(PvpTurnsTest, TheOpponentMovingFirstParksThePlayersBoardAndCountsItsOwnTurns) {
    battle->drawFirstMover(1);
    battle->InitBattleBlockPos();
    for (const Block* block : blocksOf(0))
        EXPECT_FLOAT_EQ(block->getPosition().x, restX(block) - ScenePuzzle::kParkedBoardShift);
    EXPECT_EQ(battle->GetTurnCount(), 0);
    battle->setState(ScenePuzzle::STATE_ENEMY_TURN);  // becomes the opponent's turn
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_OPPONENT_TURN);
    EXPECT_EQ(battle->GetTurn(), 1);
    EXPECT_EQ(battle->boardIndex(), 1);
    EXPECT_EQ(battle->GetTurnCount(), 1);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(battle->GetTurn(), 0);
    EXPECT_EQ(battle->GetTurnCount(), 1);  // only the first mover's turns count
    battle->setState(ScenePuzzle::STATE_OPPONENT_TURN);
    EXPECT_EQ(battle->GetTurnCount(), 2);
    battle->setState(ScenePuzzle::STATE_ATTACK);
    battle->setState(ScenePuzzle::STATE_OPPONENT_TURN);  // back from its attacks: the same turn
    EXPECT_EQ(battle->GetTurnCount(), 2);
}

TEST_F(PvpTurnsTest, TheBoardsChangePlacesWhenTheTurnPassesAndTheBannerNamesTheNextSide) {
    battle->drawFirstMover(0);
    battle->InitBattleBlockPos();
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    frames(30);  // the fills settle
    // The player's turn ends: its board leaves to the left and the opponent's comes back.
    battle->MoveBattleBlockPos();
    battle->setState(ScenePuzzle::STATE_ENEMY_TURN);
    // Sixteen frames finish the slide while the banner is still on the stage; the 45 further down
    // outlast the banner.
    frames(16);
    for (const Block* block : blocksOf(0))
        EXPECT_NEAR(block->sprBlock->getPosition().x, restX(block) - ScenePuzzle::kParkedBoardShift, 0.01f);
    for (const Block* block : blocksOf(1)) EXPECT_NEAR(block->sprBlock->getPosition().x, restX(block), 0.01f);
    g2d::Scene* stage = g2d::Director::getInstance()->getRunningScene();
    std::vector<g2d::Node*> banners = named(stage, ScenePuzzle::kWhoTurnBannerName);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_FLOAT_EQ(banners[0]->getAnchorPoint().x, 1.0f);  // the opponent's banner comes from the right
    frames(45);
    EXPECT_TRUE(named(stage, ScenePuzzle::kWhoTurnBannerName).empty());

    // And back at the end of the opponent's turn.
    battle->MoveBattleBlockPos();
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    frames(16);
    for (const Block* block : blocksOf(0)) EXPECT_NEAR(block->sprBlock->getPosition().x, restX(block), 0.01f);
    for (const Block* block : blocksOf(1))
        EXPECT_NEAR(block->sprBlock->getPosition().x, restX(block) + ScenePuzzle::kParkedBoardShift, 0.01f);
    banners = named(stage, ScenePuzzle::kWhoTurnBannerName);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_FLOAT_EQ(banners[0]->getAnchorPoint().x, 0.0f);
}

// Nothing calls MoveBattleBlockPos by hand here: ticking the end-of-turn state has to bring the
// next side's board to rest and pass the turn. The blocks' own positions are read instead of their
// sprites', since no frames are run.
TEST_F(PvpTurnsTest, TheEndOfEachSidesTurnSlidesTheBoards) {
    battle->drawFirstMover(0);
    battle->InitBattleBlockPos();
    battle->setState(ScenePuzzle::STATE_TURN_END);
    // The limit of 30 ticks makes a state that is never left fail at the next check instead of
    // hanging the test.
    for (int tick = 0; tick < 30 && battle->getState() == ScenePuzzle::STATE_TURN_END; ++tick)
        battle->timerPerformed();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_OPPONENT_TURN);
    for (const Block* block : blocksOf(1)) EXPECT_FLOAT_EQ(block->getPosition().x, restX(block));

    battle->setState(38);
    for (int tick = 0; tick < 30 && battle->getState() == 38; ++tick) battle->timerPerformed();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    for (const Block* block : blocksOf(0)) EXPECT_FLOAT_EQ(block->getPosition().x, restX(block));
}

class WorldBossTurnTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->hellParty = {{0, card(11, 100, 1000, 1)}};
        // 9,000,000,000 is above the 32-bit maximum of 2,147,483,647, so these two values need
        // 64-bit fields.
        data->boss = BossRecord{501, 100, 9000000000LL, 9000000000LL, 1, 3, 5, -1};
        ASSERT_NE(open(ScenePuzzle::MODE_WORLD_BOSS), nullptr);
    }
    // The party has nothing left to strike with: the attack phase ends on its first tick.
    void endAttackPhase() {
        battle->setState(ScenePuzzle::STATE_ATTACK);
        battle->timerPerformed();
    }
};

// getDamage gives the size of one blow without adding to wbDamage, so two calcDamage calls leave
// exactly 2 * blow. The label shows the total as a negative number: blows of 50 would bring it to
// -100. One tick of STATE_AFTER_CLEAR then resets both.
TEST_F(WorldBossTurnTest, TheBossNumberCountsAPassesDamageDownAndANewClearStartsItAtZero) {
    Unit* boss = ScenePuzzle::enemyUnit[0];
    Unit* hero = ScenePuzzle::userUnit[0];
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->lblHP, nullptr);
    hero->multiplier = 1;
    const std::int32_t blow = hero->getDamage(boss);
    hero->calcDamage(boss);
    hero->calcDamage(boss);
    EXPECT_EQ(boss->wbDamage, 2 * blow);
    EXPECT_EQ(boss->lblHP->getNumber(), -2 * blow);

    battle->setState(ScenePuzzle::STATE_AFTER_CLEAR);
    battle->timerPerformed();
    EXPECT_EQ(boss->wbDamage, 0);
    EXPECT_EQ(boss->lblHP->getNumber(), 0);
}

// The attack phase sends its request and waits in STATE_TURN_OVER_REPLY until ncbTurnOver moves
// the battle on. Connectors are compared with the count taken before, so others still alive do not
// matter.
TEST_F(WorldBossTurnTest, TheTurnIsCountedOnTheServerBeforeTheTurnEnds) {
    ScenePuzzle::hellGateDamage = 700;
    const std::size_t before = HttpConnector::liveCount();
    endAttackPhase();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_TURN_OVER_REPLY);
    EXPECT_EQ(HttpConnector::liveCount(), before + 1);
    EXPECT_EQ(ScenePuzzle::hellGateDamage, 0);
    battle->ncbTurnOver("0", Json::Value(Json::objectValue));
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_TURN_END);
}

// A full gauge puts the fever between the attack phase and the turn over, so the connector appears
// only once the fever has ended, and by then the gauge is back at zero.
TEST_F(WorldBossTurnTest, AFullChainGaugeCallsTheFeverInsteadOfTheTurnOver) {
    battle->appearUnits();  // the gauge comes with the boss
    // With a target of zero the loop below would count nothing.
    ASSERT_GT(battle->comboGauge().target, 0);
    for (int clear = 0; clear < battle->comboGauge().target; ++clear) battle->countClearOnGauge();
    const std::size_t before = HttpConnector::liveCount();
    endAttackPhase();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_FEVER);
    EXPECT_EQ(HttpConnector::liveCount(), before);
    for (int tick = 0; tick <= 10; ++tick) battle->timerPerformed();
    // No card of the player's outside the hell-gate party: the fever ends at once with the turn over.
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_TURN_OVER_REPLY);
    EXPECT_EQ(HttpConnector::liveCount(), before + 1);
    EXPECT_EQ(battle->comboGauge().count, 0);
}

class ShieldTest : public battletest::OpenBattleFixture {};

// A blow does not use the shield up: it is still raised afterwards, and the tick that ends the
// enemy turn lowers it. The same blow is then dealt again to show that it was the shield that
// spared the party's HP.
TEST_F(ShieldTest, TheShieldTakesAMonstersBlowWholeAndDropsAfterTheEnemyTurn) {
    data->questParty = {{0, card(11, 100, 1000, 1)}};
    data->monsters = {{501, monster(501, 300, 400)}};
    ASSERT_NE(open(), nullptr);
    Unit* beast = ScenePuzzle::enemyUnit[0];
    Unit* hero = ScenePuzzle::userUnit[0];
    ASSERT_NE(beast, nullptr);
    beast->multiplier = 1;
    const int before = battle->partyHP();
    battle->raiseShield();
    beast->calcDamage(hero);
    EXPECT_EQ(battle->partyHP(), before);
    EXPECT_TRUE(battle->isShieldUp());

    beast->multiplier = 0;  // the blow has been dealt: the enemy turn ends at once
    battle->setState(ScenePuzzle::STATE_ENEMY_TURN);
    battle->timerPerformed();
    EXPECT_FALSE(battle->isShieldUp());
    beast->multiplier = 1;
    beast->calcDamage(hero);
    EXPECT_LT(battle->partyHP(), before);
}

}  // namespace
}  // namespace KRV
