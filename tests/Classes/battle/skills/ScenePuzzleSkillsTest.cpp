/*
 * Checks the puzzle battle's skills at two levels: first the plain rules in SkillRules, which need
 * no scene, then skills run on an open ScenePuzzle. ScenePuzzleSkillsTest sets the party, opens a
 * battle through the fixture, lays a board from column strings and enters the player's turn; a
 * test then calls a skill and looks at the blocks or units it changed. ScenePuzzleTutorialTest
 * reuses that fixture for the tutorial steps and combo pages. What a battle picks up while it
 * opens, such as the party, the saved tutorial index or the combo flag, has to be written before
 * it is opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/SkillRules.h"
#include "data/model/SetEffectList.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"

namespace KRV {
namespace {

using battletest::card;
using Cells = std::vector<BoardCell>;

// Even columns have five rows and odd ones four, so a diagonal changes its row only on every
// second step. From (0, 2), line A keeps row 2 into column 1, rises to 3 in column 2, keeps 3,
// then rises to 4; column 5 has no row 4, so it ends there.
TEST(SkillRulesTest, SwordLinesFollowTheDiagonalsAndStopAtTheEdges) {
    const struct {
        int column, row;
        bool lineB;
        // The starting cell is left out and the rest run from left to right, even when the start
        // lies in the middle: from (3, 1) the line jumps from column 2 to column 4. The vectors
        // are compared in order, so a change of order fails too.
        Cells cells;
    } cases[] = {
        {0, 2, false, {{1, 2}, {2, 3}, {3, 3}, {4, 4}}},
        {0, 2, true, {{1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        {3, 1, false, {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {5, 2}, {6, 3}}},
        {3, 1, true, {{0, 3}, {1, 2}, {2, 2}, {4, 1}, {5, 0}, {6, 0}}},
        {6, 0, false, {}},
        {6, 4, true, {}},
    };
    // The last two cases start in a corner whose only neighbour on that line is off the board, so
    // the result is an empty list.
    for (const auto& c : cases)
        EXPECT_EQ(SkillRules::swordLine(c.column, c.row, c.lineB), c.cells)
            << c.column << "," << c.row << (c.lineB ? " B" : " A");
}

// The answer is an index into counts, whose order (red, blue, green, yellow) differs from the tie
// order. With four blues and four greens the result is 2, green, although blue comes first in the
// array. Blue wins only with a strictly larger count, as 5 does against 1, 2 and 2, and a board
// without any colour gives -1.
TEST(SkillRulesTest, ColourChangeTakesTheLargestColourWithTiesToRedGreenYellowBlue) {
    const struct {
        std::array<int, 4> counts;  // red, blue, green, yellow
        int chosen;
    } cases[] = {
        {{0, 0, 0, 0}, -1}, {{3, 3, 3, 3}, 0}, {{0, 4, 4, 0}, 2}, {{0, 4, 0, 4}, 3}, {{1, 5, 2, 2}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(SkillRules::colourToChange(c.counts), c.chosen);
}

// Several kinds share a routine and differ only in the values passed along: 2 and 22 both give
// Attack from state 6, but only 22 is strong, and 13 and 23 pair up the same way for AttackOne.
// Kind 0 maps to no routine at all.
TEST(SkillRulesTest, KindsDispatchWithTheirFirstStateAndStrength) {
    using R = SkillRules::Routine;
    const struct {
        int kind;
        R routine;
        int state;
        bool strong;
    } cases[] = {
        {0, R::None, 0, false},          {1, R::ColorChange, 0, false}, {2, R::Attack, 6, false},
        {13, R::AttackOne, 6, false},    {22, R::Attack, 6, true},      {23, R::AttackOne, 6, true},
        {24, R::Heal, 0, true},          {25, R::Shuffle, 0, true},     {29, R::ColorChange, 0, false},
        {31, R::ChainAttack, 15, false}, {34, R::TimeBomb, 0, false},   {40, R::ColorChange, 0, false},
    };
    for (const auto& c : cases) {
        // One lookup gives all three values, and each check prints the kind, so a wrong row in the
        // table can be found from the failure alone.
        const SkillRules::Dispatch d = SkillRules::dispatchOf(c.kind);
        EXPECT_EQ(d.routine, c.routine) << c.kind;
        EXPECT_EQ(d.stateFirst, c.state) << c.kind;
        EXPECT_EQ(d.strong, c.strong) << c.kind;
    }
}

TEST(SkillRulesTest, UseSkillIsDisabledWhereTheSkillWouldDoNothing) {
    // The case where nothing is left to do: health is full and a bomb is already counting, while
    // the ivy and the devil or skull flags keep their defaults.
    SkillRules::SkillUse full;
    full.partyFull = true;
    full.bombCounting = true;
    SkillRules::SkillUse hurt;
    // The opposite case sets only the two board flags; the party is not marked full and no bomb is
    // marked as counting, so each kind in the loop has something to act on.
    hurt.anyIvy = hurt.anyDevilOrSkull = true;
    for (int kind : {9, 24, 27, 28, 34}) {
        EXPECT_FALSE(SkillRules::isUseful(kind, full)) << kind;
        EXPECT_TRUE(SkillRules::isUseful(kind, hurt)) << kind;
    }
    // Kind 10 does not depend on these flags and stays useful even in the state that rules out the
    // other five.
    EXPECT_TRUE(SkillRules::isUseful(10, full));
}

TEST(SkillRulesTest, PotionHealsAddEachStoneToTheAmountSoFar) {
    // The stones are applied one after the other, each to the sum reached so far, and the fraction
    // is dropped at the end: 1060 plus 12 % is 1187.2, which counts as 1187.
    const PuzzleDataSource::Stones stones{9, 10, 0, 0};
    // 1000 → +5 % × 1.2 = 1060 → +10 % × 1.2 = 1187.
    EXPECT_EQ(SkillRules::potionWithStones(SkillRules::potionBaseHeal(5000, false, false), stones, 1.2f),
              1187);
    // The first flag doubles the base to 2000, which goes to 2100 and then 2310. Adding both
    // percents to the base at once would give 2300, so this case tells the two ways apart.
    EXPECT_EQ(SkillRules::potionWithStones(SkillRules::potionBaseHeal(5000, true, false), stones, 1.0f),
              2310);
    // The second flag alone gives 3000 of 5000, and both flags together give the whole 5000.
    EXPECT_EQ(SkillRules::potionBaseHeal(5000, false, true), 3000);
    EXPECT_EQ(SkillRules::potionBaseHeal(5000, true, true), 5000);
}

// Results stop at the limit of their type instead of wrapping round. An attack just under
// INT32_MAX stays at INT32_MAX when raised, and twice INT64_MAX comes back as INT64_MAX.
TEST(SkillRulesTest, RaisesAndSumsSaturate) {
    EXPECT_EQ(SkillRules::raisedAttack(INT32_MAX - 5, 100), INT32_MAX);
    // The lower end is held as well: a change of -100 takes an attack of 50 to 0 and never below.
    EXPECT_EQ(SkillRules::raisedAttack(50, -100), 0);
    EXPECT_EQ(SkillRules::percentOf(INT64_MAX, 200), INT64_MAX);
    EXPECT_EQ(SkillRules::saturatingAdd(INT64_MAX, 1), INT64_MAX);
}

// A warrior, a wizard, an archer and a thief, the warrior's skill set per case.
class ScenePuzzleSkillsTest : public battletest::OpenBattleFixture {
  protected:
    // The base fixture is set up first, then the party is written for open() to use. The four
    // healths add up to 3600 and the warrior's attack is 100; the set effect test further down has
    // both numbers written into its table, so changing a card here means changing them there.
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->questParty = {{0, card(11, 100, 1000, 1)},
                            {1, card(12, 100, 1000, 2)},
                            {2, card(13, 80, 800, 3)},
                            {3, card(14, 80, 800, 4)}};
    }
    // The board is laid once the battle exists, and the player's turn is entered last so that it
    // starts on the finished board. ASSERT_NE in a helper leaves only the helper: the calling test
    // still goes on after a failed open.
    void openWithBoard(const std::vector<std::string>& columns, int mode = ScenePuzzle::MODE_QUEST) {
        ASSERT_NE(open(mode), nullptr);
        layBoard(columns);
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    }
    // Counts on board 0, the player's. A cell may hold a null pointer, which is skipped.
    int countOf(int type) const {
        int found = 0;
        for (const auto& column : battle->board()[0])
            for (const Block* block : column)
                if (block && block->blockType == type) ++found;
        return found;
    }
    // The units are static members of ScenePuzzle, so this reads slot 0 of whichever battle was
    // opened last.
    Unit* warrior() const { return ScenePuzzle::userUnit[0]; }
};

TEST_F(ScenePuzzleSkillsTest, SkillRoutinesOnHandMadeBoards) {
    // Five plain reds among irons: three swords are asked, the third needs four candidates left.
    openWithBoard({"rrrrr", "IIII", "IIIII", "IIII", "IIIII", "IIII", "IIIII"});
    // The number of candidates is checked again before each sword: five, then four, then three,
    // which is too few. That leaves two swords and three reds; the irons are not candidates.
    battle->useSkill_MakeSkillBlock(warrior());
    EXPECT_EQ(countOf(Block::TYPE_SWORD), 2);
    EXPECT_EQ(countOf(Block::TYPE_RED), 3);

    // Fewer than four candidates: no sword at all.
    layBoard({"rrrII", "IIII", "IIIII", "IIII", "IIIII", "IIII", "IIIII"});
    battle->useSkill_MakeSkillBlock(warrior());
    EXPECT_EQ(countOf(Block::TYPE_SWORD), 0);

    // The warrior's own red is the only colour: nothing to recolour.
    layBoard({"rrrrr", "IIII", "IIIII", "IIII", "IIIII", "IIII", "IIIII"});
    battle->useSkill_ColorChange(warrior());
    EXPECT_EQ(countOf(Block::TYPE_RED), 5);
    // Three greens and three yellows tie: the greens go red.
    layBoard({"gggyy", "yIII", "IIIII", "IIII", "IIIII", "IIII", "IIIII"});
    // The tie follows the order tested for colourToChange, green before yellow, so the three
    // yellows stay as they are.
    battle->useSkill_ColorChange(warrior());
    EXPECT_EQ(countOf(Block::TYPE_GREEN), 0);
    EXPECT_EQ(countOf(Block::TYPE_YELLOW), 3);
}

TEST_F(ScenePuzzleSkillsTest, RemoveSkullTakesEveryOtherDevilOrSkullInColumnOrder) {
    openWithBoard({"rrrrr", "bbbb", "ggggg"});
    // The cells are listed in board order, column by column, so a cell's index is also its rank
    // for the skill. Even ranks get a skull and odd ranks a devil, which lets the final counts by
    // type show which ranks were taken.
    const std::vector<std::pair<int, int>> cells = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {6, 1}};
    for (std::size_t i = 0; i < cells.size(); ++i)
        battle->putBlock(new Block(i % 2 ? Block::TYPE_DEVIL : Block::TYPE_SKULL, cells[i].first,
                                   cells[i].second, false, 1, 0));
    battle->useSkill_RemoveSkull(warrior());
    // The 1st, 3rd and 5th (the skulls) went; both devils stay, wherever the refill left them.
    EXPECT_EQ(countOf(Block::TYPE_SKULL), 0);
    // The devils are counted instead of looked up at (1, 1) and (4, 2), since blocks may drop
    // after the removal.
    EXPECT_EQ(countOf(Block::TYPE_DEVIL), 2);
}

TEST_F(ScenePuzzleSkillsTest, ShuffleAndSortKeepBlocksAboveTheColoursInPlace) {
    openWithBoard({"rgbys", "bbgg", "yoyry", "IIrr", "ggggb", "rbrb", "HyHyg"});
    // Two records of the board before any skill: the cells whose blocks must not move, and how
    // many blocks there are of each colour. The colour types serve directly as indexes into the
    // array of four.
    std::vector<std::pair<BoardCell, int>> fixed;
    std::array<int, 4> colours{};
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            // kRows is the height of the tall columns, so the loop also visits cells such as (1,
            // 4) that do not exist; isOnBoard() has to be asked before at().
            const Block* block = BoardCell::isOnBoard(column, row) ? at(column, row) : nullptr;
            if (!block) continue;
            if (block->blockType >= Block::TYPE_RAINBOW) fixed.push_back({{column, row}, block->blockType});
            if (Block::isColour(block->blockType)) ++colours[block->blockType];
        }
    // The sort runs on the board the shuffle left behind, while both are compared with the records
    // taken at the start. So neither skill may lose a block, and any damage done by the first also
    // shows in the second round.
    for (bool sorted : {false, true}) {
        if (sorted)
            battle->useSkill_Sort(warrior());
        else
            battle->useSkill_Suffle(warrior());
        for (const auto& [cell, type] : fixed) {
            ASSERT_NE(at(cell.column, cell.row), nullptr);
            EXPECT_EQ(at(cell.column, cell.row)->blockType, type) << cell.column << "," << cell.row;
        }
        std::array<int, 4> after{};
        for (int column = 0; column < BoardCell::kColumns; ++column)
            for (int row = 0; row < BoardCell::kRows; ++row) {
                if (!BoardCell::isOnBoard(column, row)) continue;
                const Block* block = at(column, row);
                ASSERT_NE(block, nullptr) << column << "," << row;
                // A block stores its own column and row besides its place in the board array. A
                // skill that swaps pointers has to update both, or a later chain would use the
                // wrong cell.
                EXPECT_EQ(block->column, column);
                EXPECT_EQ(block->row, row);
                if (Block::isColour(block->blockType)) ++after[block->blockType];
            }
        // The places of the colours may change but their numbers may not: this board must keep 6
        // reds, 6 blues, 8 greens and 6 yellows.
        EXPECT_EQ(after, colours);
    }
    // Sorted: the first colour cell in board order holds yellow, the last red.
    EXPECT_EQ(at(0, 0)->blockType, Block::TYPE_YELLOW);
    // Both corners held plain colours at the start, so the sort was free to fill them.
    EXPECT_EQ(at(6, 4)->blockType, Block::TYPE_RED);
}

TEST_F(ScenePuzzleSkillsTest, SkillBlocksAddTheirTargetsToTheNextPass) {
    openWithBoard({"rrrrr", "bbbb", "ggggg", "bbbb", "rrrrr", "bbbb", "ggggg"});
    // An advanced bomb in column 0 clears columns 0 and 1 only.
    Block* bomb = at(0, 2);
    bomb->changeBlockType(Block::TYPE_BOMB, false, 0);
    bomb->isAdvanced = true;
    // The skill blocks append to the chain, so it is emptied before each use; otherwise the sizes
    // would include the blocks of the step before.
    battle->chainBlocks().clear();
    battle->useSkillBlock_Smash(bomb);
    EXPECT_EQ(battle->chainBlocks().size(), 9u);
    for (const Block* block : battle->chainBlocks()) EXPECT_LE(block->column, 1);

    // A sword at (0, 2) clears the longer line; advanced, both.
    Block* sword = at(0, 2);
    sword->changeBlockType(Block::TYPE_SWORD, false, 0);
    sword->isAdvanced = false;
    battle->chainBlocks().clear();
    battle->useSkillBlock_Ambush(sword);
    // From (0, 2) both lines have four cells, as the swordLine cases show. One line and the sword
    // itself make 5, both lines and the sword 9.
    EXPECT_EQ(battle->chainBlocks().size(), 5u);
    sword->isAdvanced = true;
    battle->chainBlocks().clear();
    battle->useSkillBlock_Ambush(sword);
    EXPECT_EQ(battle->chainBlocks().size(), 9u);

    // An arrow with fewer than six other blocks clears all of them.
    const std::vector<std::pair<int, int>> kept = {{0, 0}, {0, 1}, {6, 2}, {6, 3}, {6, 4}};
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            if (BoardCell::isOnBoard(column, row) &&
                std::find(kept.begin(), kept.end(), std::make_pair(column, row)) == kept.end())
                battle->putBlock(new Block(Block::TYPE_EMPTY, column, row, false, 0, 0));
    Block* arrow = at(0, 0);
    arrow->changeBlockType(Block::TYPE_ARROW, false, 0);
    battle->chainBlocks().clear();
    battle->useSkillBlock_Bow(arrow);
    EXPECT_EQ(battle->chainBlocks().size(), 5u);  // four others and the arrow itself
}

TEST_F(ScenePuzzleSkillsTest, AChainCreditsItsColoursWithDoubleCellsCountingTwice) {
    openWithBoard({"rrrrr", "bbbb", "ggggg", "bbbb", "rrrrr", "bbbb", "ggggg"});
    // Marks (0, 0) as a cell that counts twice. The chain below holds three reds and one blue, so
    // red earns 2 + 1 + 1 = 4 and blue 1.
    battle->doubleDamageCells().push_back({0, 0, nullptr});
    battle->chainBlocks() = {at(0, 0), at(0, 1), at(0, 2), at(1, 0)};
    // The counters start from zero so that the checks see this chain alone.
    for (int slot = 0; slot < 4; ++slot) ScenePuzzle::userUnit[slot]->chainCount = 0;
    battle->useSkillBlocks();
    EXPECT_EQ(warrior()->chainCount, 4);
    EXPECT_EQ(ScenePuzzle::userUnit[1]->chainCount, 1);
    EXPECT_EQ(ScenePuzzle::userUnit[2]->chainCount, 0);
}

TEST_F(ScenePuzzleSkillsTest, TheDialogShowsTheSkillAndOffersItOnlyWhereItHelps) {
    openWithBoard({"rrrrr", "bbbb", "ggggg"});
    warrior()->skillType = 9;  // a heal, at full health
    warrior()->skillTurn = 0;
    // The dialog opens even for a skill that would do nothing; it is isSkillUseful() that says no.
    battle->skillDialog(warrior());
    ASSERT_NE(battle->skillDialogRoot(), nullptr);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_SKILL_DIALOG);
    const std::vector<g2d::Node*> title =
        battletest::named(battle->skillDialogRoot(), ScenePuzzle::kSkillTitleName);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_FALSE(battle->isSkillUseful(warrior()));
    // Closing without using the skill removes the dialog and gives the turn back.
    battle->cbCloseSkillDialog();
    EXPECT_EQ(battle->skillDialogRoot(), nullptr);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);

    warrior()->skillType = 11;  // swords
    EXPECT_TRUE(battle->isSkillUseful(warrior()));
    battle->useSkill(warrior());
    EXPECT_EQ(countOf(Block::TYPE_SWORD), 3);
    // skillTurn is the wait until the skill is ready, 0 meaning now. A value this large cannot run
    // down within a battle.
    EXPECT_GE(warrior()->skillTurn, 10000);  // once a battle
}

TEST_F(ScenePuzzleSkillsTest, TheDialogNeverOpensBetweenPlayers) {
    // One card on each side is enough here. The lists are filled before the battle opens, because
    // a player battle takes its parties from them.
    data->myPvp = {{11, 100, 1000}};
    data->enemyPvp = {{12, 100, 1000}};
    openWithBoard({"rrrrr"}, ScenePuzzle::MODE_PVP);
    battle->skillDialog(ScenePuzzle::userUnit[0]);
    EXPECT_EQ(battle->skillDialogRoot(), nullptr);
}

// Each percent is taken from the base value, so two raises of 10 % give 120 and not 121. Kind 6
// raises attack and health, kind 3 attack only, and kind 10 neither. In the devil and daily modes
// the quest list has no effect. Kind 8 adds 500, half the health of one card with 1000, not half
// of the party's 3600.
TEST_F(ScenePuzzleSkillsTest, SetKindsRaiseByTheBaseAttackAndHealth) {
    const struct {
        std::vector<std::pair<int, int>> effects;  // kind, percent
        int mode;
        int warriorAtk;
        std::int64_t partyMax;
    } cases[] = {
        {{{6, 10}}, ScenePuzzle::MODE_QUEST, 110, 3960},
        {{{10, 50}}, ScenePuzzle::MODE_QUEST, 100, 3600},
        {{{3, 10}, {3, 10}}, ScenePuzzle::MODE_QUEST, 120, 3600},
        {{{3, 10}}, ScenePuzzle::MODE_DEVIL, 100, 3600},
        {{{3, 10}}, ScenePuzzle::MODE_DAILY, 100, 3600},
        {{{8, 50}}, ScenePuzzle::MODE_QUEST, 100, 4100},
    };
    for (const auto& c : cases) {
        std::vector<SetEffect> list;
        for (auto [kind, percent] : c.effects) {
            SetEffect effect;
            effect.type = kind;
            effect.parameter = percent;
            list.push_back(effect);
        }
        SetEffectList::inst().quest = list;
        ASSERT_NE(open(c.mode), nullptr);
        // Health is compared as a difference: only what CardSet_CheckEffectAll() adds is held
        // against partyMax - 3600.
        const std::int64_t before = battle->partyHpMax();
        battle->CardSet_CheckEffectAll();
        EXPECT_EQ(warrior()->atk, c.warriorAtk) << c.effects.front().first << " in mode " << c.mode;
        EXPECT_EQ(battle->partyHpMax() - before, c.partyMax - 3600) << c.effects.front().first;
        // Current health rises along with the maximum, so the party is still full after the raise.
        EXPECT_EQ(battle->partyHP(), battle->partyHpMax());
    }
}

// The tutorial's steps and the combo pages on an open battle.
class ScenePuzzleTutorialTest : public ScenePuzzleSkillsTest {
  protected:
    void openTutorial() {
        // Has to be set before the battle opens, which then starts at step 1. Columns 4 and 5 are
        // all red to give the tests chains of different lengths.
        SceneTuto::saveIndexTutorial = 1;
        openWithBoard({"rrrrr", "bbbb", "ggggg", "bbbb", "rrrrr", "rrrr", "ggggg"});
    }
    std::size_t boxesShown() const {
        g2d::Layer* layer = battle->tutorialLayer();
        // The layer may be null when no tutorial is running; that counts as no boxes.
        return layer ? battletest::named(layer, ScenePuzzle::kTutorialBoxName).size() : 0;
    }
};

TEST_F(ScenePuzzleTutorialTest, TheCaptionBoxIsDrawnCentredOnItsPoint) {
    // The frame is registered before the battle opens, because the caption box is built from it at
    // that moment.
    addFrame("tutobox.png");
    openTutorial();
    g2d::Layer* layer = battle->tutorialLayer();
    ASSERT_NE(layer, nullptr);
    const auto boxes = battletest::named(layer, ScenePuzzle::kTutorialBoxName);
    ASSERT_EQ(boxes.size(), 1u);
    auto* box = dynamic_cast<vu::Button*>(boxes.front());
    ASSERT_NE(box, nullptr);
    const g2d::Node* picture = box->getNormalImage();
    // The picture sits inside the button, so its centre is converted through its own parent to
    // screen coordinates before it is compared with the expected point.
    const g2d::Point centre = picture->getParent()->convertToWorldSpace(vu::getPos(picture, vu::kPosCenter));
    EXPECT_FLOAT_EQ(centre.x, 160);
    EXPECT_FLOAT_EQ(centre.y, 20);
    // The button's own rectangle must cover the same point, or the box would be drawn in one place
    // and react to taps in another.
    EXPECT_TRUE(vu::getRect(box).containsPoint(box->getParent()->convertToNodeSpace(centre)));
    // A long step text wraps on the box instead of running past both edges of the screen.
    struct TextsBack {
        // A destructor puts the texts back even when one of the ASSERT lines below leaves the test
        // early; the instance is shared with the tests that follow.
        ~TextsBack() { vu::Localization::resetInstance(); }
    } textsBack;
    vu::Localization::instance()->loadLocalizationText(
        R"({"TUTO": {"TUTO_IN_GAME_1": {"EN": "Slide your finger over three blocks of one colour to chain them."}}})");
    // Draws the step again with the new text, after which the caption is looked up afresh.
    battle->tutorialInGame();
    const auto captions = battletest::named(battle->tutorialLayer(), ScenePuzzle::kTutorialCaptionName);
    ASSERT_EQ(captions.size(), 1u);
    const g2d::Rect drawn = vu::getRect(captions.front());
    const g2d::Vec2 left = captions.front()->getParent()->convertToWorldSpace(drawn.origin);
    EXPECT_GE(left.x, 0);
    EXPECT_LE(left.x + drawn.size.width, g2d::Director::getInstance()->getWinSize().width);
    EXPECT_FLOAT_EQ(left.x + drawn.size.width / 2, 160);
}

TEST_F(ScenePuzzleTutorialTest, ChainsMoveTheStepOnlyWhenLongEnough) {
    openTutorial();
    ASSERT_EQ(battle->tutorialStep(), 1);
    EXPECT_EQ(boxesShown(), 1u);
    // Two blocks are too few at step 1, so the step number stays.
    chain({{5, 0}, {5, 1}});
    battle->clearSelectedBlock();
    EXPECT_EQ(battle->tutorialStep(), 1);
    // Steps 2 and 5 turn down even four blocks. The state is set back to the player's turn each
    // time, and the block at (4, 0) must still be there afterwards.
    for (int step : {2, 5}) {
        battle->setTutorialStep(step);
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
        chain({{4, 0}, {4, 1}, {4, 2}, {4, 3}});
        battle->clearSelectedBlock();
        EXPECT_EQ(battle->tutorialStep(), step) << "a chain of four is dropped";
        EXPECT_NE(at(4, 0), nullptr);
    }
}

TEST_F(ScenePuzzleTutorialTest, StepFourteenReadiesTheSkillAndTheTreasureTipDelaysTheEnd) {
    openTutorial();
    warrior()->skillType = 11;
    warrior()->skillTurn = 4;
    battle->setTutorialStep(14);
    battle->tutorialInGame();
    // Step 14 sets the wait of four turns to 0, so the skill can be used at once, and shows the
    // arrow.
    EXPECT_EQ(warrior()->skillTurn, 0);
    ASSERT_EQ(battletest::named(battle->tutorialLayer(), ScenePuzzle::kTutorialArrowName).size(), 1u);
    EXPECT_TRUE(battletest::named(battle->tutorialLayer(), ScenePuzzle::kTutorialArrowName)[0]->isVisible());

    battle->setTutorialStep(16);
    // The tip replaces the current step for a moment, and step 16 is kept to return to. The first
    // tap therefore only closes the tip; it takes a second one to end the tutorial and save index
    // 4.
    battle->showTreasureTip();
    EXPECT_EQ(battle->tutorialStep(), ScenePuzzle::kTreasureTipStep);
    battle->cbNextTutorial(nullptr);  // back to the pending step, nothing more
    EXPECT_EQ(battle->tutorialStep(), 16);
    EXPECT_TRUE(battle->inTutorial());
    battle->cbNextTutorial(nullptr);
    EXPECT_FALSE(battle->inTutorial());
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("saveIndexTutorial", 0), 4);
}

TEST_F(ScenePuzzleTutorialTest, WithBothTutorialsDoneNothingIsDrawn) {
    // Neither the tutorial index nor the combo flag is set here, so both draw calls must return
    // without creating a layer.
    openWithBoard({"rrrrr"});
    EXPECT_EQ(battle->tutorialStep(), 0);
    battle->tutorialInGame();
    battle->tutorialCombo();
    EXPECT_EQ(battle->tutorialLayer(), nullptr);
}

TEST_F(ScenePuzzleTutorialTest, TheComboTutorialShowsThreePagesThenTheTurn) {
    g2d::UserDefault::getInstance()->setBoolForKey("combo_tuto", true);
    openWithBoard({"rrrrr"});
    // openWithBoard() asked for the player's turn, but with the flag set the battle shows the
    // combo tutorial first.
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_COMBO_TUTORIAL);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_NE(battle->tutorialLayer(), nullptr);
        EXPECT_EQ(battletest::named(battle->tutorialLayer(), ScenePuzzle::kComboPageName).size(), 1u) << page;
        // The dimming under the page holds the whole screen, not the quarter left of and below its corner.
        const std::vector<g2d::Node*> shade =
            battletest::named(battle->tutorialLayer(), ScenePuzzle::kComboShadeName);
        ASSERT_EQ(shade.size(), 1u) << page;
        const g2d::Rect box = vu::getRect(shade[0]);
        const g2d::Vec2 origin = shade[0]->getParent()->convertToWorldSpace(box.origin);
        const g2d::Size win = g2d::Director::getInstance()->getWinSize();
        EXPECT_EQ(origin, g2d::Vec2()) << page;
        EXPECT_EQ(box.size, win) << page;
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_COMBO_TUTORIAL);
        // Each tap moves on one page; the third ends the tutorial and starts the turn that was
        // held back.
        battle->cbNextTutorialCombo(nullptr);
    }
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    // The layer itself remains and only its contents are removed.
    EXPECT_TRUE(battle->tutorialLayer()->getChildren().empty());
    // The default passed is true, so this holds only if false was really stored.
    EXPECT_FALSE(g2d::UserDefault::getInstance()->getBoolForKey("combo_tuto", true));
}

}  // namespace
}  // namespace KRV
