/*
 * Checks the sprites that a battle keeps for each board cell: particles, sword slashes, chain line
 * pieces, arrows, and the target marks used by a black hole chain. They are built hidden when the
 * board is prepared, then shown, moved and hidden again as blocks join and leave the chain, so the
 * tests look at visibility, position and running actions rather than at new nodes. Picture frames
 * have to be registered before openBoard(), because the sprites take their textures while the
 * board is being made. The last test covers the fever dust, which is created for each puff and
 * removes itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;

// The frame has to be in the cache already, since the result is dereferenced without a check; call
// addFrame() first.
const g2d::Texture2D* textureOf(const std::string& frame) {
    return g2d::SpriteFrameCache::getInstance()->spriteFrameByName(frame)->getTexture();
}

// Positions match when both axes differ by less than half a point, which absorbs float rounding.
bool near(const g2d::Vec2& a, const g2d::Vec2& b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

// One warrior; column 0 red, column 2 green, the rest blue.
class CellEffectsTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        data->questParty = {{0, card(11, 100, 1000, 1)}};
    }

    // Kept apart from SetUp() so that a test can add its frames before the battle opens. Column 1
    // has four letters because odd columns hold four blocks and even ones five.
    void openBoard() {
        ASSERT_NE(open(), nullptr);
        layBoard({"rrrrr", "bbbb", "ggggg"});
        battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    }

    g2d::Sprite* particleOf(int column, int row) const { return battle->blockParticle(column, row); }

    // Asks every cell for every piece, so a piece left showing in a cell outside the chain is
    // found too.
    std::vector<g2d::Sprite*> visibleLinePieces() const {
        std::vector<g2d::Sprite*> shown;
        for (int column = 0; column < BoardCell::kColumns; ++column)
            for (int row = 0; row < BoardCell::kRows; ++row)
                for (int piece = 0; piece < ScenePuzzle::kChainLinePieces; ++piece)
                    if (g2d::Sprite* sprite = battle->chainLinePiece(column, row, piece); sprite->isVisible())
                        shown.push_back(sprite);
        return shown;
    }
};

TEST_F(CellEffectsTest, EveryCellGetsItsEffectSpritesWhenTheBoardIsPrepared) {
    for (const char* frame : {"fx_sword.png", "fx_sword_end.png", "block_particle_0.png"}) addFrame(frame);
    openBoard();
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            // Added to the failure messages, as the same checks run for every cell.
            const std::string at = std::to_string(column) + "," + std::to_string(row);
            g2d::Sprite* particle = particleOf(column, row);
            ASSERT_NE(particle, nullptr) << at;
            EXPECT_FALSE(particle->isVisible()) << at;
            EXPECT_EQ(particle->getZOrder(), 20) << at;
            EXPECT_EQ(particle->getTexture(), textureOf("block_particle_0.png"));
            // Cells on the rim take the end picture: both side columns, row 4, and row 0 of the
            // even columns. Cell (2,0) is an end, while (3,0) is not.
            const bool end = column == 0 || column == 6 || row == 4 || (row == 0 && column % 2 == 0);
            for (bool right : {false, true}) {
                g2d::Sprite* slash = battle->swordSlash(column, row, right);
                ASSERT_NE(slash, nullptr) << at;
                EXPECT_FALSE(slash->isVisible()) << at;
                EXPECT_EQ(slash->getZOrder(), 22);
                EXPECT_FLOAT_EQ(slash->getRotation(), right ? 30.0f : -30.0f);
                EXPECT_FLOAT_EQ(slash->getScale(), 1.014f);
                EXPECT_EQ(slash->getTexture(), textureOf(end ? "fx_sword_end.png" : "fx_sword.png")) << at;
                EXPECT_TRUE(near(slash->getPosition(), Block::cellCentre(column, row))) << at;
            }
            for (int piece = 0; piece < ScenePuzzle::kChainLinePieces; ++piece) {
                g2d::Sprite* line = battle->chainLinePiece(column, row, piece);
                ASSERT_NE(line, nullptr) << at;
                EXPECT_FALSE(line->isVisible());
                EXPECT_EQ(line->getZOrder(), 16);
            }
            ASSERT_NE(battle->arrowFx(column, row), nullptr);
            EXPECT_FLOAT_EQ(battle->arrowFx(column, row)->getScale(), 0.75f);
        }
    // End pieces face out of the board: mirrored on the left edge, not on the right one.
    EXPECT_TRUE(battle->swordSlash(0, 2, true)->isFlipX());
    // On the left edge both slashes are mirrored. In the top and bottom rows just one of the pair
    // is: the right one at (2,0) and the left one at (2,4).
    EXPECT_TRUE(battle->swordSlash(0, 2, false)->isFlipX());
    EXPECT_FALSE(battle->swordSlash(6, 2, true)->isFlipX());
    EXPECT_TRUE(battle->swordSlash(2, 0, true)->isFlipX());
    EXPECT_FALSE(battle->swordSlash(2, 0, false)->isFlipX());
    EXPECT_TRUE(battle->swordSlash(2, 4, false)->isFlipX());
    EXPECT_FALSE(battle->swordSlash(2, 4, true)->isFlipX());
    for (int index = 0; index < ScenePuzzle::kTargetMarks; ++index) {
        g2d::Sprite* mark = battle->targetMark(index);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_EQ(mark->getZOrder(), 16);
        ASSERT_NE(mark->getChildByTag(ScenePuzzle::TAG_TARGET_INNER), nullptr);
        EXPECT_FALSE(mark->getChildByTag(ScenePuzzle::TAG_TARGET_INNER)->isVisible());
    }
    // Column 7 and piece 4 lie one past the last valid index; the accessors answer null there
    // instead of reading outside their arrays.
    EXPECT_EQ(battle->blockParticle(7, 0), nullptr);
    EXPECT_EQ(battle->chainLinePiece(0, 0, 4), nullptr);

    // Preparing the board again makes them afresh without piling them up.
    const std::size_t children = battle->getChildrenCount();
    // The old sprites must go when the new ones are made, or every new preparation would add
    // another full set. The count may fall but not grow.
    battle->initBoard();
    ASSERT_NE(particleOf(3, 2), nullptr);
    EXPECT_LE(battle->getChildrenCount(), children);
}

TEST_F(CellEffectsTest, AChainedBlockSpinsItsCellsParticleUntilItLeavesTheChain) {
    for (int frame = 0; frame <= 5; ++frame) addFrame("block_particle_" + std::to_string(frame) + ".png");
    openBoard();
    // Blocks are picked one after another as a player's finger would, since it is selectBlock()
    // that starts each particle.
    for (int row : {0, 1, 2}) battle->selectBlock(at(0, row));
    ASSERT_EQ(battle->chainBlocks().size(), 3u);
    g2d::Sprite* first = particleOf(0, 0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(near(first->getPosition(), at(0, 0)->getPosition()));
    EXPECT_EQ(first->numberOfRunningActions(), 2u);  // the frames and the turn
    // Lets the turning action advance, so that a rotation other than zero proves it is really
    // running.
    frames(15);
    EXPECT_NE(first->getRotation(), 0.0f);

    // Back onto the first block: the two after it leave the chain and their particles stop.
    battle->selectBlock(at(0, 0));
    ASSERT_EQ(battle->chainBlocks().size(), 1u);
    for (int row : {1, 2}) {
        EXPECT_FALSE(particleOf(0, row)->isVisible()) << row;
        EXPECT_EQ(particleOf(0, row)->numberOfRunningActions(), 0u) << row;
    }
    EXPECT_TRUE(first->isVisible());
    // Cancelling has to stop the actions as well as hide the sprite; a hidden particle that kept
    // spinning would still be updated every frame.
    battle->cancelChain();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
}

TEST_F(CellEffectsTest, ClearingHidesTheParticlesOfBlocksThatGoAndOfBlocksThatStay) {
    openBoard();
    // Prepares four kinds of cell in one column: plain red in row 0, locked in row 1, frozen in
    // row 2 and soldering in row 3. Their blocks react differently to a clear, yet all four
    // particles have to end hidden.
    at(0, 1)->lockBlock(at(0, 1)->getPosition(), 2, false);
    battle->putBlock(new Block(Block::TYPE_SOLDERING_RED, 0, 3, false, 0, 0));
    Block* frozen = at(0, 2);
    frozen->iceBlock(Block::TYPE_RED, false);
    chain({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    // Turns every particle on first, so that the hidden state checked below has to come from
    // clearSelectedBlock().
    for (Block* block : battle->chainBlocks()) battle->showBlockParticle(block);
    battle->clearSelectedBlock();
    for (int row : {0, 1, 2, 3}) EXPECT_FALSE(particleOf(0, row)->isVisible()) << row;
    // The clear takes the ice and not the block, so the same object is still in its cell.
    ASSERT_EQ(at(0, 2), frozen);
    // The removed red and the cracked ice each burst; the lock and the soldering block do not.
    int bursts = 0;
    // The comparison gives a bool, which adds 0 or 1 to the count.
    for (g2d::Node* child : battle->getChildren()) bursts += child->getName() == ScenePuzzle::kBreakBurstName;
    EXPECT_EQ(bursts, 2);

    // A chain too short to clear lets its particles go as well.
    layBoard({"rrrrr", "bbbb", "ggggg"});
    chain({{0, 0}, {0, 1}});
    for (Block* block : battle->chainBlocks()) battle->showBlockParticle(block);
    // Two blocks do not make a clear, so this takes the other way through the method, where
    // nothing breaks but the particles still have to be hidden.
    battle->clearSelectedBlock();
    EXPECT_FALSE(particleOf(0, 0)->isVisible());
    EXPECT_FALSE(particleOf(0, 1)->isVisible());
}

TEST_F(CellEffectsTest, TheChainLineShowsTheCellsOwnPiecesTurnedAlongTheChain) {
    openBoard();
    // Taken before the line is drawn, to show later that drawing added no node.
    const std::size_t children = battle->getChildrenCount();
    // Down column 0, then across to column 1: an end, a straight piece, a 120-degree bend, an end.
    chain({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    // setPoints() picks one piece for each cell from its neighbours in the chain. Here piece 0 is
    // an end, 3 a straight run and 2 the 120-degree bend, so four blocks show exactly four pieces:
    // ends at (0,0) and (1,2), straight at (0,1), bend at (0,2).
    battle->setPoints(battle->chainBlocks());
    const std::vector<g2d::Sprite*> shown = visibleLinePieces();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(battle->chainLinePiece(0, 0, 0)->isVisible());
    EXPECT_FLOAT_EQ(battle->chainLinePiece(0, 0, 0)->getRotation(), 180.0f);
    EXPECT_TRUE(battle->chainLinePiece(0, 1, 3)->isVisible());
    EXPECT_TRUE(battle->chainLinePiece(0, 2, 2)->isVisible());
    EXPECT_TRUE(battle->chainLinePiece(1, 2, 0)->isVisible());
    EXPECT_EQ(battle->getChildrenCount(), children);  // drawn with the pieces built beforehand

    battle->resetPoints();
    EXPECT_TRUE(visibleLinePieces().empty());
}

TEST_F(CellEffectsTest, ABlackHoleChainMarksItsBlocksInsteadOfDrawingALine) {
    openBoard();
    battle->putBlock(new Block(Block::TYPE_BLACKHOLE, 0, 0, false, 2, 0));  // takes two more blocks
    // The hole itself gets no mark. Marks are numbered from the block after it, so mark 0 sits on
    // (0,1), and with one of two places taken the inner mark stays hidden.
    battle->chainBlock(at(0, 0));
    battle->chainBlock(at(0, 1));
    battle->setPoints(battle->chainBlocks());
    EXPECT_TRUE(visibleLinePieces().empty());
    g2d::Sprite* mark = battle->targetMark(0);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(near(mark->getPosition(), at(0, 1)->getPosition()));
    EXPECT_FALSE(mark->getChildByTag(ScenePuzzle::TAG_TARGET_INNER)->isVisible());
    EXPECT_FALSE(battle->targetMark(1)->isVisible());

    // Full: every placed mark shows its inner mark.
    battle->chainBlock(at(0, 2));
    battle->setPoints(battle->chainBlocks());
    for (int index : {0, 1}) {
        EXPECT_TRUE(battle->targetMark(index)->isVisible()) << index;
        EXPECT_TRUE(battle->targetMark(index)->getChildByTag(ScenePuzzle::TAG_TARGET_INNER)->isVisible());
    }
    // The inner mark has to be hidden along with its parent; otherwise the next chain would look
    // full from its first block.
    battle->resetPoints();
    EXPECT_FALSE(battle->targetMark(0)->isVisible());
    EXPECT_FALSE(battle->targetMark(0)->getChildByTag(ScenePuzzle::TAG_TARGET_INNER)->isVisible());
}

TEST_F(CellEffectsTest, FeverDustPuffsAtTheCardAndLeavesTheGameDrawsAlone) {
    for (int frame = 1; frame <= 4; ++frame) addFrame("fever_dust" + std::to_string(frame) + ".png");
    openBoard();
    g2d::Sprite* feverCard = g2d::Sprite::create();
    feverCard->setPosition(g2d::Vec2(100, 320));
    battle->addChild(feverCard, 8);
    // A snapshot of the children, fever card included, so that the puffs can be told from whatever
    // was there before.
    const std::set<g2d::Node*> before(battle->getChildren().begin(), battle->getChildren().end());
    // The dust must not draw from the game's own generator. A single draw would change the state
    // from 42 and shift every later random result of the battle.
    ZR_ENGINE::ZR_Math::setState(42);
    for (int puff = 0; puff < 20; ++puff) battle->cbMakeDust(nullptr, feverCard);
    EXPECT_EQ(ZR_ENGINE::ZR_Math::getState(), 42u);

    int behind = 0;
    int onTop = 0;
    for (g2d::Node* child : battle->getChildren()) {
        if (before.count(child)) continue;
        // The card is at depth 8, so a puff at 6 lies behind it and one at 10 in front. Those
        // behind are also placed 30 points higher.
        const bool isBehind = child->getZOrder() == 6;
        EXPECT_TRUE(isBehind || child->getZOrder() == 10);
        EXPECT_TRUE(
            near(child->getPosition(), feverCard->getPosition() + g2d::Vec2(0, isBehind ? 30.0f : 0)));
        // Sizes run from 0.5 to 1.4; the small margin allows for float rounding at both ends.
        EXPECT_GE(child->getScale(), 0.5f - 1e-4f);
        EXPECT_LE(child->getScale(), 1.4f + 1e-4f);
        (isBehind ? behind : onTop) += 1;
    }
    EXPECT_EQ(behind + onTop, 20);
    // Both layers have to turn up among the twenty puffs, so a version that used one of them all
    // the time would fail.
    EXPECT_GT(behind, 0);
    EXPECT_GT(onTop, 0);
    // The animation takes 4 x 0.12 = 0.48 s, so after 0.6 s every puff must have removed itself.
    seconds(0.6f);  // four frames of 0.12 s
    EXPECT_EQ(battle->getChildrenCount(), before.size());

    battle->cbMakeDust(nullptr, nullptr);  // no card: nothing
    EXPECT_EQ(battle->getChildrenCount(), before.size());
}

}  // namespace
}  // namespace KRV
