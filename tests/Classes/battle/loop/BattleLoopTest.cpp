/*
 * Runs the quest battle frame by frame from a fixed random seed and checks its loop: first fill,
 * tracing, chain scan, victory, defeat, replay and refill. A test sets party and monster in
 * `data`, calls open with a seed, and in most cases waits in reachPlayerTurn until the board is at
 * rest. It then either rewrites blocks of board 0 in place to get a known position, or lets play
 * trace chains and finish strikes until there is an outcome. Units, enemy ids and the generation
 * stage are statics of ScenePuzzle, so those a battle needs are set before the scene is created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/ChainRules.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "frame/PopupDialog.h"
#include "tests/Classes/battle/BattleFixture.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

class BattleLoopTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        addCharMap("number_8.png");
        addCharMap("number_7.png");
        // This flag, the stage index and the game mode live outside the scene, so they are set for
        // each test before it opens a battle.
        g2d::UserDefault::getInstance()->setBoolForKey("combo_tuto", false);
        GameData::getInstance()->setStageIndex(1);
        ScenePuzzle::gameMode = ScenePuzzle::MODE_QUEST;
        // With a single area, clearing it leads straight to victory, which the win test and the
        // state 22 test depend on.
        data->areas = 1;
    }

    void partyOfAllJobs(int atk, std::int64_t hp) {
        // Slot s gets card 11 + s with job s + 1. Slot 1 is thus the fighter for colour 1, blue,
        // whose count the tracing test reads.
        for (int slot = 0; slot < 4; ++slot) data->questParty[slot] = card(11 + slot, atk, hp, slot + 1);
    }
    // The id 501 has to match in the monster table and in enemyCardID, as the second names the
    // entry of the first.
    void oneMonster(int atk, std::int64_t hp) {
        data->monsters = {{501, monster(501, atk, hp, 1, 1)}};
        ScenePuzzle::enemyCardID[0] = 501;
    }

    ScenePuzzle* open(std::uint64_t seed) {
        // The generator is seeded before the scene is built, so the first fill already follows the
        // seed. One frame is then run to let the replacement take place before the instance is
        // fetched.
        ZR_ENGINE::ZR_Math::setState(seed);
        g2d::Director::getInstance()->replaceScene(ScenePuzzle::scene());
        frames(1);
        return ScenePuzzle::getInstance();
    }

    // Column comes first, then row, counted from the top. There is no range check: columns run
    // from 0 to 6 and rows from 0 to 4.
    static Block* at(ScenePuzzle* battle, int column, int row) { return battle->board()[0][column][row]; }

    // A missing block counts as unsettled just like a falling one, so a board that is still being
    // refilled is not taken as ready.
    static bool settled(ScenePuzzle* battle) {
        for (const auto& column : battle->board()[0])
            for (const Block* block : column)
                if (!block || block->isFalling) return false;
        return true;
    }

    // The limit turns a battle that never gets there into a failed check instead of a hang. `done`
    // is asked once more at the end, so it must not change anything.
    static bool runUntil(ScenePuzzle* battle, const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done() && battle;
    }

    // The first three blocks, in board order, that make a chain the player could trace.
    static std::vector<Block*> findChain(ScenePuzzle* battle) {
        for (const auto& column : battle->board()[0])
            for (Block* first : column) {
                // A block that acts alone cannot open a chain of three, so it is passed over as a
                // start.
                if (!battle->isSelectableBlock(first) || ChainRules::actsAlone(first->blockType)) continue;
                for (Block* second : battle->getNeighborBlock(first))
                    for (Block* third : battle->getNeighborBlock(second)) {
                        // The neighbours of the second block include the first one, which would
                        // otherwise be used twice.
                        if (third == first || !battle->isSelectableBlock(second) ||
                            !battle->isSelectableBlock(third))
                            continue;
                        // accept writes into the marks, so each triple needs fresh ones. Red,
                        // rainbow, blue passes, while red, red, blue fails at the third call.
                        ChainRules::Marks marks;
                        if (ChainRules::accept(marks, first->blockType, false) &&
                            ChainRules::accept(marks, second->blockType, false) &&
                            ChainRules::accept(marks, third->blockType, false))
                            return {first, second, third};
                    }
            }
        // An empty list tells play that there is nothing to trace.
        return {};
    }

    // Presses, drags and lifts over the blocks' centres, one frame per step.
    static void trace(ScenePuzzle* battle, const std::vector<Block*>& blocks) {
        // A recorded touch waits in a buffer until a frame takes it, hence the frame after each
        // step. The list must not be empty, as front and back are read unchecked.
        battle->recordTouchBegan(blocks.front()->getPosition());
        frames(1);
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            // Positions are read at the moment of each step, so the board has to be settled or the
            // touch may miss its block.
            battle->recordTouchMoved(blocks[i]->getPosition());
            frames(1);
        }
        battle->recordTouchEnded(blocks.back()->getPosition());
        frames(1);
    }

    // Lands every strike that has started and ends it, so the loop is exercised without waiting on
    // the fighters' own animations.
    static void finishStrikes() {
        for (ScenePuzzle::UnitSlots* side : {&ScenePuzzle::userUnit, &ScenePuzzle::enemyUnit})
            for (Unit* fighter : *side) {
                // Empty slots and fighters who are not striking are left alone, which makes it
                // harmless to call this after every frame.
                if (!fighter || (fighter->state != Unit::STATE_ATTACK && fighter->state != Unit::STATE_HEAL))
                    continue;
                // A heal and an attack land by different calls. A fighter in the passed-turn phase
                // deals no damage but still has its attack ended below, so the loop is not kept
                // waiting for it.
                if (fighter->state == Unit::STATE_HEAL)
                    fighter->applyHeal();
                else if (fighter->phase != Unit::PASSED_TURN_PHASE)
                    fighter->calcDamage();
                fighter->endAttack();
            }
    }

    // The scripted player: a chain whenever the board waits for one.
    static void play(ScenePuzzle* battle, int limit) {
        // The limit counts passes, not frames: tracing three blocks is one pass but runs four
        // frames, one for the press, two for the drags and one for the lift.
        for (int i = 0; i < limit && battle->outcome() == ScenePuzzle::Outcome::None; ++i) {
            // Both conditions are needed, since the player's turn can be on while blocks are still
            // falling.
            if (battle->getState() == ScenePuzzle::STATE_PLAYER_TURN && settled(battle)) {
                const std::vector<Block*> chain = findChain(battle);
                // With no chain to trace, control falls through to an ordinary frame, so the
                // battle moves on instead of looping on the same board.
                if (!chain.empty()) {
                    trace(battle, chain);
                    continue;
                }
            }
            frames(1);
            finishStrikes();
        }
    }

    static ScenePuzzle* reachPlayerTurn(ScenePuzzle* battle) {
        // The result is dropped, so running into the limit goes unnoticed here. A test that needs
        // the turn asserts the state after this call.
        runUntil(battle,
                 [&] { return battle->getState() == ScenePuzzle::STATE_PLAYER_TURN && settled(battle); });
        return battle;
    }
};

TEST_F(BattleLoopTest, TheFirstFillLaysThirtyTwoBlocksAndThreePlaceholders) {
    partyOfAllJobs(100, 1000);
    oneMonster(10, 1000);
    ScenePuzzle* battle = reachPlayerTurn(open(42));
    ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    int real = 0;
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 5; ++row) {
            const Block* block = at(battle, column, row);
            ASSERT_NE(block, nullptr) << column << "," << row;
            // Seven columns of five make 35 cells. Columns 1, 3 and 5 have a placeholder at the
            // bottom, which leaves 32 real blocks.
            const bool placeholder = column % 2 == 1 && row == 4;
            EXPECT_EQ(block->blockType == Block::TYPE_EMPTY, placeholder) << column << "," << row;
            real += placeholder ? 0 : 1;
        }
    EXPECT_EQ(real, 32);
    EXPECT_TRUE(battle->checkExistChain());
    EXPECT_TRUE(battle->getEnableBoard());
    // 26 points from every centre: between cells nothing is touched.
    const g2d::Vec2 centre = Block::cellCentre(2, 2);
    // 20 points to the side is within the reach of 26, while (5, 5) is too far from every centre.
    EXPECT_EQ(battle->getLocatedBlock(centre + g2d::Vec2(20, 0)), at(battle, 2, 2));
    EXPECT_EQ(battle->getLocatedBlock(g2d::Vec2(5, 5)), nullptr);
    // An odd column sits half a cell lower, so its top cell touches rows 0 and 1 on both sides and
    // has nothing above it. Comparing vectors also fixes the order, column by column.
    const std::vector<Block*> around = battle->getNeighborBlock(at(battle, 1, 0));
    EXPECT_EQ(around, (std::vector<Block*>{at(battle, 0, 0), at(battle, 0, 1), at(battle, 1, 1),
                                           at(battle, 2, 0), at(battle, 2, 1)}));
}

TEST_F(BattleLoopTest, TracingExtendsRefusesAndBacksUpAlongTheChain) {
    partyOfAllJobs(100, 1000);
    oneMonster(10, 1000);
    ScenePuzzle* battle = reachPlayerTurn(open(7));
    ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    // Column 2 top to bottom: red, red, rainbow, blue, blue; column 3 row 3 another blue, row 0 green.
    const int types[] = {0, 0, 4, 1, 1};
    // Only the type is overwritten; the blocks keep their places, so positions can still be used
    // for touches.
    for (int row = 0; row < 5; ++row) at(battle, 2, row)->blockType = types[row];
    at(battle, 3, 3)->blockType = 1;
    at(battle, 3, 0)->blockType = 2;

    battle->recordTouchBegan(at(battle, 2, 0)->getPosition());
    frames(1);
    EXPECT_TRUE(battle->isTracing());
    battle->recordTouchMoved(at(battle, 3, 0)->getPosition());  // green after red: refused
    frames(1);
    EXPECT_EQ(battle->chainBlocks().size(), 1u);
    for (int row = 1; row < 5; ++row) {
        battle->recordTouchMoved(at(battle, 2, row)->getPosition());
        frames(1);
    }
    // Row 3 of column 3 touches row 4 of column 2 because of the lowered odd column. The chain is
    // now red, red, rainbow, blue, blue, blue.
    battle->recordTouchMoved(at(battle, 3, 3)->getPosition());
    frames(1);
    ASSERT_EQ(battle->chainBlocks().size(), 6u);
    // The rainbow let the colour change from red, 0, to blue, 1, and the marks keep the latest.
    EXPECT_EQ(battle->chainMarks().colour, 1);
    EXPECT_EQ(ScenePuzzle::userUnit[1]->chainCount, 3) << "the blue fighter counts three blue blocks";

    // This block is no neighbour of the chain's end, yet touching it cuts off everything after it:
    // six blocks become two.
    battle->recordTouchMoved(at(battle, 2, 1)->getPosition());  // back onto the second block
    frames(1);
    EXPECT_EQ(battle->chainBlocks(), (std::vector<Block*>{at(battle, 2, 0), at(battle, 2, 1)}));
    // Marks, chained flags and fighters' counts have to be taken back along with the blocks, so
    // the colour is red again and the blue count returns to 0.
    EXPECT_EQ(battle->chainMarks().colour, 0);
    EXPECT_FALSE(at(battle, 2, 4)->isChained);
    EXPECT_EQ(ScenePuzzle::userUnit[1]->chainCount, 0);

    battle->cancelChain();
    EXPECT_TRUE(battle->chainBlocks().empty());
    // A colour of -1 means that none is set, so the next chain may start with any.
    EXPECT_EQ(battle->chainMarks().colour, -1);
}

TEST_F(BattleLoopTest, ABlackHoleTakesItsCountOfAnyBlocks) {
    partyOfAllJobs(100, 1000);
    oneMonster(10, 1000);
    ScenePuzzle* battle = reachPlayerTurn(open(11));
    Block* hole = at(battle, 0, 0);
    hole->blockType = Block::TYPE_BLACKHOLE;
    // The count is how many further blocks the hole takes, not counting itself. It falls from 2 to
    // 0 with the sword and the blue block, and the green one is then refused.
    hole->count = 2;
    at(battle, 0, 1)->blockType = Block::TYPE_SWORD;
    at(battle, 0, 2)->blockType = 1;
    at(battle, 0, 3)->blockType = 2;
    // selectBlock is called directly, so neither touches nor frames are involved.
    for (Block* block : {hole, at(battle, 0, 1), at(battle, 0, 2), at(battle, 0, 3)})
        battle->selectBlock(block);
    EXPECT_EQ(battle->chainBlocks().size(), 3u) << "count 2 takes two more and no third";
    EXPECT_EQ(battle->blackHoleLeft(), 0);
    EXPECT_TRUE(battle->getIsChainBlock(hole));
    battle->cancelChain();
}

TEST_F(BattleLoopTest, TheScanSeesOnlyChainsThatCanBeTraced) {
    partyOfAllJobs(100, 1000);
    oneMonster(10, 1000);
    ScenePuzzle* battle = reachPlayerTurn(open(5));
    // A board of iron with a few chosen blocks: nothing can be chained across iron.
    for (const auto& column : battle->board()[0])
        for (Block* block : column)
            if (block->blockType != Block::TYPE_EMPTY) block->blockType = Block::TYPE_IRON;
    EXPECT_FALSE(battle->checkExistChain());
    // One line down column 2: red, rainbow, blue, with iron all around, so no other chain can
    // exist.
    at(battle, 2, 0)->blockType = 0;
    at(battle, 2, 1)->blockType = 4;
    at(battle, 2, 2)->blockType = 1;
    EXPECT_TRUE(battle->checkExistChain()) << "red, rainbow, blue";
    // Ice on the blue block leaves only red and rainbow, and two blocks are too few.
    at(battle, 2, 2)->status = Block::STATUS_ICE;
    EXPECT_FALSE(battle->checkExistChain()) << "ice starts and joins no chain";
    at(battle, 2, 2)->status = Block::STATUS_NONE;
    // Red with a rainbow on one side and two blues on the other: the rainbow leads nowhere, and
    // red, blue, blue is no chain.
    at(battle, 2, 0)->blockType = 4;
    // Top to bottom the column now reads rainbow, red, blue, blue. Rainbow and red fix the colour
    // to red, so blue is refused; from below, blue and blue refuse red. Four touching blocks thus
    // hold no chain of three, and counting neighbours would not be enough.
    at(battle, 2, 1)->blockType = 0;
    at(battle, 2, 2)->blockType = 1;
    at(battle, 2, 3)->blockType = 1;
    EXPECT_FALSE(battle->checkExistChain());
}

TEST_F(BattleLoopTest, ASeededBattleIsWonAndEndsTheTick) {
    partyOfAllJobs(5000, 1000);
    // 50 HP against an attack of 5000 keeps the battle short, so it ends well inside the limit.
    oneMonster(10, 50);
    ScenePuzzle* battle = open(2024);
    play(battle, 3000);
    EXPECT_EQ(battle->outcome(), ScenePuzzle::Outcome::Victory);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_VICTORY);
    // Once the outcome stands, the scene's tick is taken off the schedule and further frames no
    // longer move the battle.
    EXPECT_FALSE(battle->isTickScheduled());
    EXPECT_EQ(battle->areaIndex(), 1);
    EXPECT_GT(battle->partyHP(), 0);
}

TEST_F(BattleLoopTest, ASeededBattleIsLostWhenThePartyFalls) {
    partyOfAllJobs(1, 10);
    // Ten HP against an attack of 5000, and a monster with far too much HP to be beaten first,
    // make defeat the only likely end.
    oneMonster(5000, 1000000);
    ScenePuzzle* battle = open(77);
    play(battle, 4000);
    // Without the gems to continue the offer is only the notice; its OK is the defeat.
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PARTY_WIPED);
    PopupDialog* notice = GameData::getInstance()->getTopDialog();
    ASSERT_NE(notice, nullptr);
    // Calls the notice's handler directly in place of a tap. Until it is answered the battle stays
    // in the wiped state.
    notice->cbHander1(nullptr);
    // The ticks are driven by hand, 101 of them, to carry the battle from the answer to the defeat
    // without running frames.
    for (int tick = 0; tick <= 100; ++tick) battle->timerPerformed();
    EXPECT_EQ(battle->outcome(), ScenePuzzle::Outcome::Defeat);
    EXPECT_EQ(battle->partyHP(), 0);
    EXPECT_NE(battle->getChildByTag(200), nullptr) << "the red wipe";
    EXPECT_FALSE(battle->isTickScheduled());
}

TEST_F(BattleLoopTest, TheSameSeedAndInputsReplayTheSameBattle) {
    partyOfAllJobs(300, 2000);
    oneMonster(200, 5000);
    struct Snapshot {
        std::vector<int> types;
        std::int64_t partyHp = 0;
        std::int64_t enemyHp = 0;
        int state = 0;
        // The defaulted comparison covers every member, so a field added to the snapshot is
        // compared too.
        bool operator==(const Snapshot&) const = default;
    };
    auto run = [&](std::uint64_t seed) {
        ScenePuzzle* battle = open(seed);
        play(battle, 900);
        Snapshot shot;
        for (const auto& column : battle->board()[0])
            for (const Block* block : column) shot.types.push_back(block ? block->blockType : -2);
        // Missing blocks and a missing enemy are recorded as -2 and -1, so a gap counts as a
        // difference instead of being read through null.
        shot.partyHp = battle->partyHP();
        shot.enemyHp = ScenePuzzle::enemyUnit[0] ? ScenePuzzle::enemyUnit[0]->hp : -1;
        shot.state = battle->getState();
        // The finished battle is replaced by an empty scene and two frames are run, so the second
        // run does not start on top of the first.
        g2d::Director::getInstance()->replaceScene(g2d::Scene::create());
        frames(2);
        return shot;
    };
    const Snapshot first = run(99);
    const Snapshot second = run(99);
    EXPECT_EQ(first, second);
    // Two battles in which nothing happened would also be equal; this shows that the monster lost
    // HP.
    EXPECT_LT(first.enemyHp, 5000) << "the party did fight";
}

TEST_F(BattleLoopTest, StatesCountTicksOnlyWhereTheyAct) {
    partyOfAllJobs(100, 1000);
    oneMonster(10, 1000);
    ScenePuzzle* battle = reachPlayerTurn(open(3));
    // While this is on, the player's turn takes no touches from the buffer. They are kept, and the
    // first frame after it is turned off uses them.
    battle->setCheckBattleSkill(true);
    battle->recordTouchBegan(at(battle, 2, 2)->getPosition());
    frames(5);
    EXPECT_TRUE(battle->chainBlocks().empty()) << "the touch waits in its buffer";
    battle->setCheckBattleSkill(false);
    frames(1);
    EXPECT_EQ(battle->chainBlocks().size(), 1u);
    battle->cancelChain();

    // Entered from a callback between ticks, state 22 acts on its 31st tick; a player-turn tick counts
    // nothing.
    battle->setState(ScenePuzzle::STATE_AREA_CLEARED);
    frames(30);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AREA_CLEARED);
    // The limit is pinned from both sides: after 30 ticks the state still holds, and the next one
    // moves it on.
    EXPECT_EQ(battle->stateTick(), 30);
    frames(1);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_VICTORY);
}

}  // namespace
}  // namespace KRV

namespace KRV {
namespace {

TEST_F(BattleLoopTest, ARefillOfBlocksThatDropOffAtOnceComesToAnEnd) {
    partyOfAllJobs(100, 1000);
    oneMonster(10, 1000);
    // Every rail opens with a holy water; the rest are red.
    std::vector<int> rails(240, 0);
    // 240 codes are twelve rails of twenty, so rail r begins at index r * 20.
    for (int rail = 0; rail < 12; ++rail) rails[rail * 20] = Block::TYPE_HOLYWATER;
    // Set before the battle is opened, because the scene builds its rails from this static.
    ScenePuzzle::generationStage.rails[0] = rails;
    ScenePuzzle* battle = reachPlayerTurn(open(8));
    ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    // Column 0 is iron below its top cell, so the top cell is the floor and a holy water drawn for
    // it leaves at once and asks for another.
    for (int row = 1; row < 5; ++row) at(battle, 0, row)->blockType = Block::TYPE_IRON;
    // Removing the top block leaves one gap for fillBoard, which is called directly and fills it
    // without waiting for frames.
    battle->removeBlock(at(battle, 0, 0), false);
    battle->fillBoard();
    ASSERT_NE(at(battle, 0, 0), nullptr);
    // A holy water cannot stay in this cell, so the refill has to go on until a colour is drawn,
    // and it must stop there.
    EXPECT_TRUE(Block::isColour(at(battle, 0, 0)->blockType));
    // A level above zero shows that holy water has been collected by now.
    EXPECT_GT(battle->holyWaterLevel(), 0);
}

}  // namespace
}  // namespace KRV
