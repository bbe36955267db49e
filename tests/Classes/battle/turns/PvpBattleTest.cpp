/*
 * Plays battles between two players from the coin to the result: the opponent's automatic moves,
 * turn counting, battle skills, items bought beforehand and the end of the fight. openWith()
 * writes skill records and both parties into the game data, opens the battle and fills both
 * boards; a test then draws the first mover and enters a state. Time passes only when a test calls
 * tick(), timerPerformed() or seconds(), so delays can be checked just before and just after they
 * run out. Side 0 is the player and side 1 the opponent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneBattleReady.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::named;

// One skill record: type, ap_type, bsk_turn, con, para, over, loop.
BattleSkillRecord skill(int type, int apType, int turns = 0, int con = 0, int para = 10, int over = 1,
                        int loop = 1) {
    // The defaults describe a skill that has no health condition, stacks with others of its type
    // and may repeat; with ap_type 2 and 0 turns it fires on every turn of its side.
    return BattleSkillRecord{type, apType, turns, con, para, over, loop};
}

class PvpBattleTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        addFrame("battle_box_big.png");
        data->baseCards = {{11, {11, 10, 100, 1}}, {12, {12, 10, 100, 2}}, {13, {13, 10, 100, 3}},
                           {21, {21, 10, 100, 1}}, {22, {22, 10, 100, 2}}, {23, {23, 10, 100, 3}}};
        // The chosen items are static and would otherwise carry over from one test to the next.
        SceneBattleReady::resetStatics();
    }

    // Both parties of three cards; the player's carry the given skill indexes.
    ScenePuzzle* openWith(std::vector<BattleSkillRecord> skills, std::vector<int> mine,
                          std::vector<int> theirs = {}) {
        data->skillRecords = std::move(skills);
        // Short lists are padded with 0, which means no skill. Other values count from 1, so 1 is
        // the first record in skills.
        mine.resize(3);
        theirs.resize(3);
        data->myPvp = {{11, 100, 1000, mine[0]}, {12, 100, 1000, mine[1]}, {13, 100, 1000, mine[2]}};
        data->enemyPvp = {{21, 100, 1000, theirs[0]}, {22, 100, 1000, theirs[1]}, {23, 100, 1000, theirs[2]}};
        if (!open(ScenePuzzle::MODE_PVP)) return nullptr;
        // fillBoard() works on the board of the side whose turn it is, hence the switch before
        // each fill.
        for (int board = 0; board < ScenePuzzle::BOARD_COUNT; ++board) {
            battle->SetTurn(board);
            battle->fillBoard();
        }
        return battle;
    }

    // The opponent's board: iron everywhere but the listed cells, red.
    void layOpponentBoard(const std::vector<std::pair<int, int>>& reds) {
        // The turn is switched first so that layBoard() writes to the opponent's board. Irons
        // cannot be chained, so the listed reds are the only possible chains.
        battle->SetTurn(1);
        std::vector<std::string> columns(BoardCell::kColumns, "IIIII");
        for (auto [column, row] : reds) columns[column][row] = 'r';
        layBoard(columns);
    }

    // The opponent's turn begun with its skill check over.
    void enterOpponentTurn() {
        // Entering the turn starts the skill check, and its scheduled end would start the
        // opponent's move by itself. Clearing the flag and removing the callback, after
        // setState(), leaves it to the test to call AI_Init().
        battle->setState(ScenePuzzle::STATE_OPPONENT_TURN);
        battle->setCheckBattleSkill(false);
        battle->unschedule("ScenePuzzle::cbBattleSkill_EndCheckBattleSkill");
    }
};

TEST_F(PvpBattleTest, TheOpponentTracesAThreeBlockChainInTwentyTicksAsALiftedFinger) {
    ASSERT_NE(openWith({}, {}), nullptr);
    battle->drawFirstMover(1);
    enterOpponentTurn();
    layOpponentBoard({{0, 0}, {0, 1}, {0, 2}});
    // Kept only to compare addresses after the clear; the block itself is not read again.
    const Block* middle = battle->board()[1][0][1];
    battle->AI_Init();
    ASSERT_TRUE(battle->isAIActive());
    EXPECT_EQ(battle->aiCandidateCount(), 2u);  // from either end of the column
    // One entry per tick for ticks 1 to 19. A block is picked every fifth tick: the first on tick
    // 5, the second on 10, the third on 15. The finger then rests until tick 20.
    const std::vector<std::size_t> selectedAt = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    for (std::size_t tick = 0; tick < selectedAt.size(); ++tick) {
        battle->tick(0);
        EXPECT_EQ(battle->chainBlocks().size(), selectedAt[tick]) << "tick " << tick + 1;
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_OPPONENT_TURN) << "tick " << tick + 1;
    }
    EXPECT_TRUE(battle->isTracing());
    battle->tick(0);  // the twentieth: let go
    EXPECT_FALSE(battle->isAIActive());
    // Letting go ends the turn just as a lifted finger does for the player: the chain is taken and
    // the state moves on.
    EXPECT_NE(battle->getState(), ScenePuzzle::STATE_OPPONENT_TURN);
    EXPECT_NE(battle->board()[1][0][1], middle);  // taken by the clear
}

TEST_F(PvpBattleTest, AnOpponentWithoutAChainPassesItsTurnWithoutAttacking) {
    ASSERT_NE(openWith({}, {}), nullptr);
    battle->drawFirstMover(1);
    enterOpponentTurn();
    // Two reds are one short of a chain, so AI_Init() finds no candidate and goes straight to the
    // attack state.
    layOpponentBoard({{0, 0}, {0, 1}});
    const std::int64_t before = battle->partyHP();
    battle->AI_Init();
    EXPECT_FALSE(battle->isAIActive());
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_OPPONENT_ATTACK);
    // The attack state is still passed through, but with nothing chained it ends the turn without
    // touching the player's health.
    battle->timerPerformed();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_OPPONENT_TURN_END);
    EXPECT_EQ(battle->partyHP(), before);
}

TEST_F(PvpBattleTest, ThePlayerMovingFirstCountsOneThroughTheFirstPairOfTurns) {
    ASSERT_NE(openWith({}, {}), nullptr);
    battle->drawFirstMover(0);
    // The count rises when the first mover's turn comes round again, not on every change of side,
    // so both sides play their first turn at 1.
    const std::vector<std::pair<int, int>> turns = {{ScenePuzzle::STATE_PLAYER_TURN, 1},
                                                    {ScenePuzzle::STATE_OPPONENT_TURN, 1},
                                                    {ScenePuzzle::STATE_PLAYER_TURN, 2},
                                                    {ScenePuzzle::STATE_OPPONENT_TURN, 2}};
    for (auto [state, count] : turns) {
        battle->setState(state);
        EXPECT_EQ(battle->GetTurnCount(), count);
    }
}

TEST_F(PvpBattleTest, TheRuleDialogShowsOnlyUntilItsOkIsTapped) {
    ASSERT_NE(openWith({}, {}), nullptr);
    battle->setState(ScenePuzzle::STATE_RULE_DIALOG);
    // The timer must not move the state on while the dialog is waiting for the player.
    battle->timerPerformed();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_RULE_DIALOG);
    ASSERT_NE(GameData::getInstance()->getTopDialog(), nullptr);
    // Tapping OK does two things: it goes on to the coin, and it stores the key that keeps the
    // dialog away from then on.
    battle->cbFirstNewBattle(nullptr);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_COIN);
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey(ScenePuzzle::kFirstNewBattleKey, false));

    // The next battle goes straight to the coin.
    GameData::getInstance()->getTopDialog()->removeFromParent();
    ASSERT_NE(openWith({}, {}), nullptr);
    battle->setState(ScenePuzzle::STATE_RULE_DIALOG);
    battle->timerPerformed();
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_COIN);
}

TEST_F(PvpBattleTest, ASkillFiresAtTheTurnCountsItsTurnsAndLoopName) {
    struct Case {
        const char* name;
        BattleSkillRecord skill;
        std::vector<int> firesAt;  // the player's turn counts 1 to 9 where it holds
    };
    // With bsk_turn 3 the skill holds when the count reaches 3, and with loop 1 also at each
    // further multiple. With 0 it holds on every turn. For ap_type 1 the turn value plays no part:
    // 5 is given, and the skill still holds on turn 1 only.
    const std::vector<Case> cases = {
        {"bsk_turn 3, loop 0", skill(8, 2, 3, 0, 10, 1, 0), {3}},
        {"bsk_turn 3, loop 1", skill(8, 2, 3, 0, 10, 1, 1), {3, 6, 9}},
        {"bsk_turn 0", skill(8, 2, 0, 0, 10, 1, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ap_type 1: the first mover's first turn", skill(1, 1, 5, 0, 10, 1, 1), {1}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(openWith({c.skill}, {1}), nullptr);
        battle->drawFirstMover(0);
        std::vector<int> held;
        for (int count = 1; count <= 9; ++count) {
            battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
            // The argument is the skill's index counted from 1, the same number the first card
            // carries.
            if (battle->CheckBattleSkillTurnCount(1)) held.push_back(battle->GetTurnCount());
            // The opponent's turn has to come in between, because the count goes up only when the
            // player, who moved first, begins again.
            battle->setState(ScenePuzzle::STATE_OPPONENT_TURN);
        }
        EXPECT_EQ(held, c.firesAt) << c.name;
    }
    // ap_type 1 never holds for the side that moved second.
    ASSERT_NE(openWith({skill(1, 1)}, {1}), nullptr);
    // The opponent is drawn first this time, so the player's opening turn comes second and the
    // skill does not hold.
    battle->drawFirstMover(1);
    battle->setState(ScenePuzzle::STATE_OPPONENT_TURN);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_FALSE(battle->CheckBattleSkillTurnCount(1));
}

TEST_F(PvpBattleTest, ASkillWithACondition30FiresOnlyAtOrBelow30PercentOfTheTurnSidesHealth) {
    ASSERT_NE(openWith({skill(9, 2, 0, 30)}, {1}), nullptr);
    battle->drawFirstMover(0);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    const std::int64_t max = battle->partyHpMax();
    // Leaves the health one point above the limit. With a maximum of 3000 the limit is 900: 2099
    // damage leaves 901, which is too much, and one more point brings it to exactly 900, which
    // counts.
    battle->damageParty(static_cast<std::int32_t>(max - max * 30 / 100 - 1));
    EXPECT_FALSE(battle->CheckBattleSkillCondition(1));
    battle->damageParty(1);
    EXPECT_TRUE(battle->CheckBattleSkillCondition(1));
}

TEST_F(PvpBattleTest, OfTwoSkillsThatDoNotStackTheLargerParaStaysAndATieGoesToTheEarlierCard) {
    // All three records are of one type with over 0, so only one may stay on each side. The player
    // holds paras 10, 20 and 20: the first loses to the larger value, and the tie goes to the
    // second card. The opponent holds 20, 20 and 10, so its first card keeps the skill. Removed
    // skills become 0, and each side is settled on its own.
    ASSERT_NE(openWith({skill(1, 2, 0, 0, 10, 0), skill(1, 2, 0, 0, 20, 0), skill(1, 2, 0, 0, 20, 0)},
                       {1, 2, 3}, {2, 3, 1}),
              nullptr);
    battle->RemoveBattleSkill_OVER();
    EXPECT_EQ(battle->battleSkillOf(0, 0), 0);
    EXPECT_EQ(battle->battleSkillOf(0, 1), 2);
    EXPECT_EQ(battle->battleSkillOf(0, 2), 0);
    EXPECT_EQ(battle->battleSkillOf(1, 0), 2);
    EXPECT_EQ(battle->battleSkillOf(1, 1), 0);
    EXPECT_EQ(battle->battleSkillOf(1, 2), 0);
}

TEST_F(PvpBattleTest, ThreeSkillsShowAtOneTwoPointTwoAndThreePointFourSecondsAndTheOpponentMovesAfter) {
    ASSERT_NE(openWith({skill(8, 2), skill(8, 2), skill(8, 2)}, {}, {1, 2, 3}), nullptr);
    battle->drawFirstMover(1);
    battle->setState(ScenePuzzle::STATE_OPPONENT_TURN);
    // The first skill shows after one second and each further one 1.2 seconds later.
    EXPECT_EQ(battle->battleSkillDelays(), (std::vector<float>{1.0f, 2.2f, 3.4f}));
    EXPECT_TRUE(battle->isCheckBattleSkill());
    g2d::Scene* stage = g2d::Director::getInstance()->getRunningScene();
    EXPECT_EQ(named(stage, ScenePuzzle::kSkillBannerName).size(), 3u);
    const int before = ScenePuzzle::enemyUnit[0]->atk;
    // All three have fired by 4.5 seconds, the last at 3.4, but the check is not over yet and the
    // opponent must still wait. It ends within the next 0.2 seconds, and only then does the move
    // begin.
    seconds(4.5f);
    EXPECT_FALSE(battle->isAIActive());
    // Each raise is taken from the base attack of 100, so three give 30; raises built on each
    // other would give 33.
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->atk, before + 3 * 10);  // three raises of 10 % of 100
    seconds(0.2f);
    EXPECT_FALSE(battle->isCheckBattleSkill());
    EXPECT_TRUE(battle->isAIActive());
}

TEST_F(PvpBattleTest, ShieldDamageDownAndDrainActForTheTurnTheyFiredIn) {
    ASSERT_NE(openWith({skill(27, 2), skill(28, 2, 0, 0, 30), skill(5, 5, 0, 0, 30)}, {1, 2, 3}), nullptr);
    battle->drawFirstMover(0);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    // The drain is already active when the turn starts, before any time has passed.
    EXPECT_TRUE(battle->drainActive());
    // Long enough for three skills shown one after another, the last of them at 3.4 seconds.
    seconds(4.0f);
    EXPECT_TRUE(battle->battleSkillShield());
    // The shield comes before the damage cut: a blow of 500 does nothing at all, where the 30 %
    // cut alone would let 350 through.
    EXPECT_EQ(battle->guardByBattleSkills(500), 0);
    EXPECT_EQ(battle->damageDownPercent(), 30);
    EXPECT_EQ(battle->drainPercent(), 30);
    const auto shields = [] {
        // The effect is attached to each fighter as a child node, so three cards mean three nodes.
        // Slots without a fighter are null and are skipped.
        std::size_t count = 0;
        for (Unit* fighter : ScenePuzzle::userUnit)
            if (fighter) count += named(fighter, ScenePuzzle::kShieldEffectName).size();
        return count;
    };
    EXPECT_EQ(shields(), 3u);
    // The drain heals the side in its turn by the percent of each blow.
    battle->damageParty(1000);
    const std::int64_t hurt = battle->partyHP();
    battle->cbChangeBattleSkillStat_AfterTurn(1000);
    seconds(2.0f);
    EXPECT_EQ(battle->partyHP(), hurt + 300);
    // The next turn start clears them.
    battle->setState(ScenePuzzle::STATE_OPPONENT_TURN);
    EXPECT_FALSE(battle->battleSkillShield());
    EXPECT_EQ(battle->guardByBattleSkills(500), 500);
    EXPECT_EQ(shields(), 0u);
}

TEST_F(PvpBattleTest, DamageDownAloneCutsEachBlowByItsPercent) {
    ASSERT_NE(openWith({skill(28, 2, 0, 0, 30)}, {1}), nullptr);
    battle->drawFirstMover(0);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    // Half a second past the first skill's delay of one second.
    seconds(1.5f);
    EXPECT_EQ(battle->guardByBattleSkills(500), 350);
}

TEST_F(PvpBattleTest, WithoutItemsTheOpeningGoesFromTheCoinStraightToTheFirstTurn) {
    ASSERT_NE(openWith({}, {}), nullptr);
    battle->drawFirstMover(0);
    // With no item chosen there is no strip to show, so the state goes from the first-mover
    // display directly to the turn.
    battle->tickDisplayInitiativeEnd(0);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
}

TEST_F(PvpBattleTest, ThreeItemsRaiseAttackAndHealthAndMakeSkillBlocksOnThePlayersFirstTurn) {
    // The values stand in the order of the items: 20 % attack, 50 % health and 2 skill blocks.
    // Both these and the chosen keys are set before the battle opens.
    data->itemValues = {20, 50, 2, 10};
    SceneBattleReady::m_checkItemKey[0] = ScenePuzzle::kItemAttack;
    SceneBattleReady::m_checkItemKey[1] = ScenePuzzle::kItemHealth;
    SceneBattleReady::m_checkItemKey[2] = ScenePuzzle::kItemSkillBlock;
    ASSERT_NE(openWith({}, {}), nullptr);
    // The opponent moves first, which shows that the skill blocks wait for the player's own first
    // turn instead of the first turn of the battle.
    battle->drawFirstMover(1);
    const std::int64_t max = battle->partyHpMax();
    battle->tickDisplayInitiativeEnd(0);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_BATTLE_ITEMS);
    g2d::Scene* stage = g2d::Director::getInstance()->getRunningScene();
    EXPECT_EQ(named(stage, ScenePuzzle::kItemIconName).size(), 3u);
    EXPECT_EQ(named(stage, ScenePuzzle::kItemStripName).size(), 1u);
    EXPECT_EQ(ScenePuzzle::userUnit[0]->atk, 120);
    // The change is the sum over the party: three cards gain 20 each.
    EXPECT_EQ(battle->attackChange(), 3 * 20);
    EXPECT_EQ(battle->partyHpMax(), max + max / 2);
    EXPECT_EQ(battle->partyHP(), battle->partyHpMax());
    // One of three block types is picked; the value is kept to count that type later and returns
    // to 0 once the blocks are made.
    const int made = battle->itemSkillBlock();
    EXPECT_TRUE(made == Block::TYPE_SWORD || made == Block::TYPE_BOMB || made == Block::TYPE_ARROW);
    // The strip stays 4 − 2 × 0.2 s: then the opponent, who moved first, begins.
    EXPECT_FLOAT_EQ(ScenePuzzle::battleItemSeconds(3), 3.6f);
    seconds(3.5f);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_BATTLE_ITEMS);
    seconds(0.2f);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_OPPONENT_TURN);
    // The blocks wait for the player's turn.
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(battle->itemSkillBlock(), made);
    seconds(1.2f);
    EXPECT_EQ(battle->itemSkillBlock(), 0);
    int skillBlocks = 0;
    for (const auto& column : battle->board()[0])
        for (const Block* block : column)
            if (block && block->blockType == made) ++skillBlocks;
    // A lower bound, because blocks of this type that were on the board beforehand are not
    // subtracted.
    EXPECT_GE(skillBlocks, 2);
}

TEST_F(PvpBattleTest, ABlockMakingSkillStopsOnceNoPlainBlockIsLeftWhateverItsCount) {
    const auto swords = [this] {
        int found = 0;
        for (const auto& column : battle->board()[0])
            for (const Block* block : column)
                if (block && block->blockType == Block::TYPE_SWORD) ++found;
        return found;
    };
    for (const int type : {10, 14}) {  // plain and advanced swords
        // A count of 0 or -1 must make nothing. The largest int cannot fit on a board of 32 cells,
        // so the loop has to end when no plain block is left and not only when the count is
        // reached.
        for (const int count : {0, -1, 2147483647}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", count " << count);
            ASSERT_NE(openWith({skill(type, 2, 0, 0, count)}, {1}), nullptr);
            battle->drawFirstMover(0);
            // The filled board may already hold swords, so the result is compared with this number
            // and not with 0.
            const int before = swords();
            battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
            seconds(4.0f);
            if (count <= 0)
                EXPECT_EQ(swords(), before);
            else
                EXPECT_GT(swords(), before);
        }
    }
}

TEST_F(PvpBattleTest, ASkillBlockItemStopsOnceNoPlainBlockIsLeftWhateverTheCountOnSale) {
    for (const int count : {0, -1, 2147483647}) {
        SCOPED_TRACE(count);
        // The third value is the number of skill blocks; the 0s before it belong to the attack and
        // health items.
        data->itemValues = {0, 0, count};
        SceneBattleReady::resetStatics();
        SceneBattleReady::m_checkItemKey[0] = ScenePuzzle::kItemSkillBlock;
        ASSERT_NE(openWith({}, {}), nullptr);
        battle->drawFirstMover(0);
        battle->tickDisplayInitiativeEnd(0);
        const int made = battle->itemSkillBlock();
        // The type is not known before the battle has drawn it, so the counter captures it.
        const auto skillBlocks = [this, made] {
            int found = 0;
            for (const auto& column : battle->board()[0])
                for (const Block* block : column)
                    if (block && block->blockType == made) ++found;
            return found;
        };
        seconds(3.0f);
        // Counted before the player's turn begins, while the blocks are still waiting to be made.
        const int before = skillBlocks();
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
        seconds(1.2f);
        // The waiting item is used up in all three cases, even when its count makes no block.
        EXPECT_EQ(battle->itemSkillBlock(), 0);
        if (count <= 0)
            EXPECT_EQ(skillBlocks(), before);
        else
            EXPECT_GT(skillBlocks(), before);
    }
}

TEST_F(PvpBattleTest, AnItemMissingFromAShortListOnSaleHasNoEffect) {
    // The list ends after the attack value, while the chosen item is health, whose value would be
    // the second. Its missing entry must be treated as no raise and not read past the end.
    data->itemValues = {20};
    SceneBattleReady::m_checkItemKey[0] = ScenePuzzle::kItemHealth;
    ASSERT_NE(openWith({}, {}), nullptr);
    const std::int64_t max = battle->partyHpMax();
    battle->tickDisplayInitiativeEnd(0);
    EXPECT_EQ(battle->partyHpMax(), max);
}

TEST_F(PvpBattleTest, TheEmptyPoolEndsTheBattleForTheResultPage) {
    ASSERT_NE(openWith({}, {}), nullptr);
    battle->drawFirstMover(0);
    battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    // Returns 1 while both sides still have health and 0 once the battle is decided.
    EXPECT_EQ(battle->resultAction_Battle(), 1);
    // Takes exactly the health the opponent has left, so its pool reaches 0.
    battle->damageParty_E(static_cast<std::int32_t>(battle->enemyHP()));
    EXPECT_EQ(battle->resultAction_Battle(), 0);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PVP_WON);
    g2d::Scene* stage = g2d::Director::getInstance()->getRunningScene();
    const std::vector<g2d::Node*> caption = named(stage, ScenePuzzle::kEndCaptionName);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(static_cast<g2d::LabelTTF*>(caption[0])->getString(), ScenePuzzle::kWinText);
    // The outcome is set a few ticks after the caption appears. The bound of eleven ticks makes
    // the test fail instead of hanging if it never is.
    for (int tick = 0; tick <= 10 && battle->outcome() == ScenePuzzle::Outcome::None; ++tick)
        battle->timerPerformed();
    EXPECT_EQ(battle->outcome(), ScenePuzzle::Outcome::Victory);
}

}  // namespace
}  // namespace KRV
