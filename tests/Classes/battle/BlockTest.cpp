/*
 * Exercises a single puzzle block on the fixture's layer, without a board around it. A block
 * builds its sprites when constructed, begins above its cell and is moved down by repeated
 * animateBlock calls. Type changes, statuses, locks and chaining then alter its sprites and count.
 * Since a fresh block is still above its cell, tests that care about its place set the position
 * themselves. Destroying the block takes its sprites off the layer, which the tests rely on for
 * cleanup.
 */
#include "battle/Block.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleSprite.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/BattleFixture.h"

namespace KRV {
namespace {

class BlockTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The count labels draw from this character map, and just the three frames below are
        // registered. Other pieces therefore show placeholders, which the placeholder checks
        // depend on.
        addCharMap("number_1.png");
        addFrame("block_red.png");
        addFrame("block_sword_power.png");
        addFrame("lock_block_0.png");
    }
    std::unique_ptr<Block> make(int type, int column = 2, int row = 1, bool advanced = false, int count = 0,
                                int status = 0) {
        return std::make_unique<Block>(type, column, row, advanced, count, status);
    }
};

TEST_F(BlockTest, FallsFromFiveRowsAboveAndSnapsOnTheEleventhStep) {
    for (int column : {0, 3}) {
        auto block = make(Block::TYPE_BLUE, column, 2);
        const g2d::Vec2 cell = Block::cellCentre(column, 2);
        const float topRow = Block::columnBase(column).y;
        // The start is 5 * 50.6 = 253 above the cell. Ten steps leave 3, so a step covers 25; a
        // full eleventh would end 22 below the cell, and the block snaps to it instead.
        EXPECT_FLOAT_EQ(block->getPosition().y, cell.y + 5 * 50.6f);
        EXPECT_TRUE(block->isFalling);
        EXPECT_FALSE(block->sprBlock->isVisible());
        for (int step = 1; step <= 10; ++step) {
            const float before = block->getPosition().y;  // visibility is judged before the step
            block->animateBlock();
            EXPECT_TRUE(block->isFalling) << step;
            // A block stays hidden until a step begins no more than 50 above the column's base
            // height, so visibility follows the position saved before the move.
            EXPECT_EQ(block->sprBlock->isVisible(), before <= topRow + 50) << step;
        }
        // The tolerance absorbs the rounding that ten float steps build up.
        EXPECT_NEAR(block->getPosition().y - cell.y, 3.0f, 0.01f);
        block->animateBlock();
        EXPECT_FALSE(block->isFalling);
        EXPECT_FLOAT_EQ(block->getPosition().y, cell.y);
        EXPECT_FLOAT_EQ(block->getPosition().x, cell.x);
        EXPECT_EQ(block->sprBlock->getPosition(), block->getPosition());
        block->animateBlock();  // at rest nothing moves
        EXPECT_FLOAT_EQ(block->getPosition().y, cell.y);
    }
}

TEST_F(BlockTest, EveryTypeBuildsItsSpritesOnTheLayer) {
    // Walks the type codes as one unbroken range, so a new type placed before TYPE_COUNT is
    // checked here too.
    for (int type = Block::TYPE_EMPTY; type < Block::TYPE_COUNT; ++type) {
        auto block = make(type);
        EXPECT_EQ(block->blockType, type);
        if (type == Block::TYPE_EMPTY) {
            EXPECT_FALSE(block->sprBlock) << type;
            EXPECT_FALSE(block->isFalling);
            continue;
        }
        ASSERT_TRUE(block->sprBlock) << type;
        EXPECT_EQ(block->sprBlock->getParent(), layer) << type;
        EXPECT_EQ(block->sprBlock->getZOrder(), 14);
        // Which of these sprites exist depends on the type; those that do must start hidden.
        for (g2d::Sprite* hidden : {block->sprRing.get(), block->sprGlow.get(), block->sprEffect.get()})
            if (hidden) {
                EXPECT_FALSE(hidden->isVisible()) << type;
            }
        EXPECT_EQ(block->lblCount != nullptr, Block::hasCountLabel(type)) << type;
        // The comparison relies on the order of the type codes: pieces up to TYPE_ARROW have a
        // ring.
        if (type <= Block::TYPE_ARROW) {
            EXPECT_TRUE(block->sprRing) << type;
        }
    }
    // The temporary block lives until the end of the full expression, so its raw sprite pointer is
    // still valid during the check. Red and the advanced sword have registered frames, while wood
    // has none.
    EXPECT_FALSE(BattleSprite::isPlaceholder(make(Block::TYPE_RED)->sprBlock.get()));
    EXPECT_TRUE(BattleSprite::isPlaceholder(make(Block::TYPE_WOOD)->sprBlock.get()));
    EXPECT_FALSE(BattleSprite::isPlaceholder(make(Block::TYPE_SWORD, 0, 0, true)->sprBlock.get()));
}

TEST_F(BlockTest, FrameTablesAndTheirChecks) {
    EXPECT_STREQ(Block::frameName(Block::TYPE_SWORD, false), "block_sword.png");
    EXPECT_STREQ(Block::frameName(Block::TYPE_SWORD, true), "block_sword_power.png");
    // Red has no separate advanced picture, so the flag makes no difference to its name.
    EXPECT_STREQ(Block::frameName(Block::TYPE_RED, true), "block_red.png");
    EXPECT_STREQ(Block::frameName(Block::TYPE_CRAFT_FIRST, false), "block_v1.png");
    EXPECT_STREQ(Block::frameName(Block::TYPE_CRAFT_M, false), "block_m.png");
    // An unused code and codes beyond either end of the table give an empty string, not a null
    // pointer.
    EXPECT_STREQ(Block::frameName(Block::TYPE_UNUSED, false), "");
    EXPECT_STREQ(Block::frameName(40, false), "");
    EXPECT_STREQ(Block::frameName(-2, true), "");
}

TEST_F(BlockTest, UnknownTypeCodesMakeEmptyCells) {
    // Covers codes below and above the valid range.
    for (int bad : {-7, 40, 255}) {
        auto block = make(bad);
        EXPECT_EQ(block->blockType, Block::TYPE_EMPTY) << bad;
        EXPECT_FALSE(block->sprBlock);
        block->changeBlockType(Block::TYPE_RED, false, 0);  // an empty cell never turns into a piece
        EXPECT_EQ(block->blockType, Block::TYPE_EMPTY);
    }
    auto red = make(Block::TYPE_RED);
    // An unknown code leaves an existing piece as it was instead of emptying it.
    red->changeBlockType(99, true, 0);
    EXPECT_EQ(red->blockType, Block::TYPE_RED);
}

TEST_F(BlockTest, CreationStatusesAreLaidWithoutEffects) {
    struct Case {
        int status;
        int count;
        int expectedStatus;
        int expectedCount;
    };
    // A lock count is capped at 2, so 3 becomes 2. Ice and move turn a count of 0 into 1, while
    // ivy, eye and bone keep it at 0. Code 6 and the door status are not laid at creation and
    // leave the block without an overlay.
    const Case cases[] = {{Block::STATUS_LOCK, 3, 1, 2}, {Block::STATUS_LOCK, 1, 1, 1},
                          {Block::STATUS_IVY, 0, 2, 0},  {Block::STATUS_ICE, 0, 3, 1},
                          {Block::STATUS_EYE, 0, 4, 0},  {Block::STATUS_BONE, 0, 5, 0},
                          {Block::STATUS_MOVE, 0, 8, 1}, {6, 0, 0, 0},
                          {Block::STATUS_DOOR, 0, 0, 0}};
    for (const Case& c : cases) {
        auto block = make(Block::TYPE_GREEN, 1, 1, false, c.count, c.status);
        EXPECT_EQ(block->status, c.expectedStatus) << c.status;
        EXPECT_EQ(block->count, c.expectedCount) << c.status;
        EXPECT_EQ(static_cast<bool>(block->sprOverlay), c.expectedStatus != 0) << c.status;
    }
    auto locked = make(Block::TYPE_GREEN, 1, 1, false, 2, Block::STATUS_LOCK);
    // A level-2 lock carries two child sprites, tagged 1 and 2.
    EXPECT_NE(locked->sprOverlay->getChildByTag(1), nullptr);
    EXPECT_NE(locked->sprOverlay->getChildByTag(2), nullptr);
    auto iced = make(Block::TYPE_GREEN, 1, 1, false, 0, Block::STATUS_ICE);
    EXPECT_TRUE(iced->isAdvanced);
    auto boned = make(Block::TYPE_GREEN, 1, 1, false, 0, Block::STATUS_BONE);
    // Bone is drawn with two overlays, the second turned half way round.
    EXPECT_FLOAT_EQ(boned->sprOverlay2->getRotation(), 180);
    boned->ivyBlock(false);  // a second status is never laid over the first
    EXPECT_EQ(boned->status, Block::STATUS_BONE);
    boned->removeBone();
    EXPECT_EQ(boned->status, Block::STATUS_NONE);
    EXPECT_FALSE(boned->sprOverlay);
}

TEST_F(BlockTest, CountLabelsShowTheCountAndTheSkullDefault) {
    // A skull created with a count of -1 shows 3 instead.
    auto skull = make(Block::TYPE_SKULL, 0, 0, false, -1);
    ASSERT_NE(skull->lblCount, nullptr);
    EXPECT_EQ(skull->lblCount->getString(), "3");
    auto devil = make(Block::TYPE_DEVIL, 0, 0, false, 4);
    devil->lockCountDown(-1);
    EXPECT_EQ(devil->lblCount->getString(), "3");
    // The count drops from 3 to 0, which is below what a devil shows, so the label keeps its old
    // text.
    devil->lockCountDown(-3);  // devils show only counts of 1 and above
    EXPECT_EQ(devil->lblCount->getString(), "3");
    auto holy = make(Block::TYPE_HOLYWATER, 0, 0, false, 2);
    // Holy water, unlike a devil, does show the zero it reaches: 2 - 2 = 0.
    holy->lockCountDown(-2);
    EXPECT_EQ(holy->lblCount->getString(), "0");
}

TEST_F(BlockTest, LocksStrikeDownAndCannonShotsLockOnlyWhatTheyCan) {
    auto block = make(Block::TYPE_RED, 0, 0, false, 2, Block::STATUS_LOCK);
    // The count goes from 2 to 1 and the lock holds; the second strike brings it to 0, which
    // clears both status and overlay.
    block->lockCountDown(-1);
    EXPECT_EQ(block->status, Block::STATUS_LOCK);
    block->lockCountDown(-1);
    EXPECT_EQ(block->status, Block::STATUS_NONE);
    EXPECT_FALSE(block->sprOverlay);

    // A shot at an unlocked piece lays a level-1 lock, and the next one raises it to level 2.
    block->canonLockBlock(3);
    EXPECT_EQ(block->status, Block::STATUS_LOCK);
    EXPECT_EQ(block->count, 1);
    block->canonLockBlock(0);
    EXPECT_EQ(block->count, 2);
    const std::size_t children = layer->getChildrenCount();
    block->canonLockBlock(1);  // deflected off a level-2 lock
    EXPECT_EQ(block->count, 2);
    // The deflected shot leaves the count alone but adds one more child to the layer.
    EXPECT_EQ(layer->getChildrenCount(), children + 1);

    // A sword cannot take a lock, and neither can a piece that already has another status, such as
    // the ivy below.
    auto sword = make(Block::TYPE_SWORD);
    sword->canonLockBlock(2);
    EXPECT_EQ(sword->status, Block::STATUS_NONE);
    auto ivy = make(Block::TYPE_BLUE, 0, 0, false, 0, Block::STATUS_IVY);
    ivy->canonLockBlock(2);
    EXPECT_EQ(ivy->status, Block::STATUS_IVY);
    block->canonLockBlock(6);  // no such direction
    EXPECT_EQ(block->count, 2);
}

TEST_F(BlockTest, ChangingTypeKeepsThePlaceAndDestroyingRemovesTheSprites) {
    auto block = make(Block::TYPE_RED, 4, 2);
    // Moves the block out of its starting place above the board, so the check shows that the new
    // sprite takes over the block's current position.
    block->setPosition(Block::cellCentre(4, 2));
    block->changeBlockType(Block::TYPE_POTION, false, 0);
    EXPECT_EQ(block->blockType, Block::TYPE_POTION);
    EXPECT_EQ(block->sprBlock->getPosition(), Block::cellCentre(4, 2));
    ASSERT_TRUE(block->sprEffect);
    EXPECT_EQ(block->sprEffect->getBlendFunc(), g2d::BlendFunc::additive());
    block.reset();
    // An empty layer means that the effect sprite left together with the main one.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(BlockTest, ChainAngleAndSkillTrigger) {
    auto first = make(Block::TYPE_RED, 0, 0);
    auto second = make(Block::TYPE_RED, 0, 1);
    first->setPosition(Block::cellCentre(0, 0));
    second->setPosition(Block::cellCentre(0, 1));
    // Without a previous block there is no direction, so the angle is 0 and the block is not
    // marked as chained.
    EXPECT_FLOAT_EQ(second->chain(nullptr), 0);
    EXPECT_FALSE(second->isChained);
    EXPECT_NEAR(second->chain(first.get()), -1.5707963f, 1e-5f);  // straight down
    // Linking to a previous block marks both ends, not just the one it was called on.
    EXPECT_TRUE(first->isChained && second->isChained);
    auto sword = make(Block::TYPE_SWORD);
    sword->onSkillTrigger();
    EXPECT_TRUE(sword->isSkillTriggered);
    // The glow is hidden when a block is built, so the trigger is what shows it.
    EXPECT_TRUE(sword->sprGlow->isVisible());
}

}  // namespace
}  // namespace KRV
