/*
 * Starts the walk into an area, by moveField or by clearing the area before it, and pushes the
 * director's main loop on until the walk should be over. The animation interval marks the phase:
 * 1/60 while walking, 1/30 once the walk has ended. The tests then read what the arrival left
 * behind, such as the battle state, the party's pool, the monsters in their slots and the filled
 * boards. Each test puts its data in place before it calls open().
 */
#include <gtest/gtest.h>

#include "Engine/ZR_Math.h"
#include "battle/Unit.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

class ScenePuzzleFieldWalkTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        // Two cards of 1000 HP each make a pool of 2000, the maximum behind the heal and the bar
        // text.
        data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 2)}};
    }
    static double interval() { return g2d::Director::getInstance()->getAnimationInterval(); }
    // Frames at the walk's own rate, as the host would run them.
    static void walkFrames(float time) {
        // Adding 0.5 rounds to the nearest frame: 2.9 s gives 174 frames and 0.2 s gives 12,
        // together just past the 180 of a three-second walk.
        for (int i = 0; i < static_cast<int>(time * 60 + 0.5f); ++i)
            g2d::Director::getInstance()->mainLoop(1.0f / 60);
    }
};

TEST_F(ScenePuzzleFieldWalkTest, TheWalkRunsAtSixtyFramesForThreeSecondsThenTheFirstAreaBegins) {
    ASSERT_NE(open(), nullptr);
    // Leaves 1000 of 2000, so the arrival heal has room to show below the cap.
    battle->damageParty(1000);
    battle->moveField();
    EXPECT_DOUBLE_EQ(interval(), 1.0 / 60);
    walkFrames(2.9f);
    EXPECT_TRUE(battle->isFieldMoving());
    EXPECT_DOUBLE_EQ(interval(), 1.0 / 60);
    EXPECT_EQ(battle->getState(), 0);
    walkFrames(0.2f);
    EXPECT_FALSE(battle->isFieldMoving());
    EXPECT_DOUBLE_EQ(interval(), 1.0 / 30);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ARRIVAL);
    EXPECT_EQ(battle->partyHP(), 1000 + 600);  // 30 percent of the maximum
    EXPECT_EQ(battle->partyBar().text, "1600/2000");
    EXPECT_EQ(battle->getBlankRow(0), -1);  // the board was filled
}

TEST_F(ScenePuzzleFieldWalkTest, ADevilsCastleFloorWalksForSixSeconds) {
    ASSERT_NE(open(ScenePuzzle::MODE_DEVIL), nullptr);
    battle->moveField();
    // 354 frames stay short of the 360 in six seconds; the next 12 go past them.
    walkFrames(5.9f);
    EXPECT_DOUBLE_EQ(interval(), 1.0 / 60);
    walkFrames(0.2f);
    EXPECT_DOUBLE_EQ(interval(), 1.0 / 30);
    EXPECT_EQ(battle->partyHP(), battle->partyHpMax());  // a full pool stays full
}

TEST_F(ScenePuzzleFieldWalkTest, ALaterAreaBringsItsReserveMonstersWithoutTheArrivalHeal) {
    data->areas = 2;
    data->monsters = {{501, monster(501, 50, 400)}, {502, monster(502, 60, 500)}};
    // The first four ids belong to the opening area and the next four to the second, so 502 waits
    // for slots 0 and 2 there.
    ScenePuzzle::enemyCardID = {501, 501, 501, 501, 502, 0, 502, 0};
    ASSERT_NE(open(), nullptr);
    battle->damageParty(500);
    // Kept now because the walk moves this fighter into enemyUnit and empties its reserve slot.
    Unit* reserve = battle->reserveUnit(0);
    ASSERT_NE(reserve, nullptr);
    Unit* leaving = ScenePuzzle::enemyUnit[0];
    ASSERT_NE(leaving, nullptr);
    for (Unit* enemy : ScenePuzzle::enemyUnit)
        if (enemy) enemy->setState(Unit::STATE_DEFEATED);
    battle->setState(ScenePuzzle::STATE_AREA_CLEARED);
    // The loop counts the area on before it walks.
    while (battle->areaIndex() == 0) {
        battle->timerPerformed();
        // Ends the loop when the area never counts on, so the assertion below fails instead of the
        // test hanging.
        if (battle->stateTick() > 40) break;
    }
    ASSERT_EQ(battle->areaIndex(), 1);
    battle->unschedule("ScenePuzzle::tick");
    EXPECT_DOUBLE_EQ(interval(), 1.0 / 60);
    walkFrames(3.1f);
    EXPECT_DOUBLE_EQ(interval(), 1.0 / 30);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ARRIVAL);
    EXPECT_EQ(ScenePuzzle::enemyUnit[0], reserve);
    EXPECT_EQ(reserve->getState(), Unit::STATE_IDLE);
    EXPECT_EQ(ScenePuzzle::enemyUnit[1], nullptr);
    EXPECT_EQ(reserve->getPosition(), g2d::Vec2(226, 354));
    EXPECT_EQ(battle->reserveUnit(0), nullptr);
    // 2000 less 500; a heal of 600 would have filled the pool.
    EXPECT_EQ(battle->partyHP(), 1500);
    // The beaten monster's pieces left the field with it.
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(leaving->sprShadow->getParent(), nullptr);
    EXPECT_EQ(leaving->hpBar[0]->getParent(), nullptr);
    ASSERT_NE(leaving->lblTurn, nullptr);
    EXPECT_EQ(leaving->lblTurn->getParent(), nullptr);
}

TEST_F(ScenePuzzleFieldWalkTest, PlayerAgainstPlayerFillsBothBoardsBeforeTheFirstTurn) {
    data->myPvp = {{11, 100, 1000}, {12, 100, 1000}};
    data->enemyPvp = {{21, 100, 1000}};
    data->baseCards = {{11, {11, 10, 100, 1}}, {12, {12, 10, 100, 2}}, {21, {21, 10, 100, 3}}};
    ASSERT_NE(open(ScenePuzzle::MODE_PVP), nullptr);
    battle->moveField();
    walkFrames(3.1f);
    for (int board = 0; board < ScenePuzzle::BOARD_COUNT; ++board)
        for (int column = 0; column < BoardCell::kColumns; ++column)
            for (int row = 0; row < BoardCell::kRows; ++row)
                EXPECT_NE(battle->board()[board][column][row], nullptr)
                    << board << " " << column << " " << row;
}

}  // namespace
}  // namespace KRV
