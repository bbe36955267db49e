/*
 * Builds sprites, a batch node, a nine-slice sprite and a frame animation over one 64x32 picture
 * and checks the geometry they compute: sizes, offsets, slices and the frame shown at a given
 * time. No director frames are run, so autoreleased objects live until TearDown() clears the pool,
 * and the tests hold them by plain pointer. The animation is stepped by hand instead. The caches,
 * the log sink and the content scale outlive a single test, so they are put back after each one.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteBatchNode.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { logged.push_back(line); });
        texture = TextureCache::getInstance()->addImage(testing::writeSolidPng(folder, "pic.png", 64, 32));
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        SpriteFrameCache::purge();
        TextureCache::purge();
        AutoreleasePool::getInstance().clear();
        // This fixture does not reset the director, so a scale of 2 left behind by one test would
        // halve the sizes in the next.
        Director::getInstance()->setContentScaleFactor(1);
        resetLogSink();
    }

    testing::TempFolder folder;
    std::vector<std::string> logged;
    Texture2D* texture = nullptr;
};

TEST_F(SpriteTest, MissingPictureOrFrameGivesNull) {
    EXPECT_EQ(Sprite::create(folder.file("none.png")), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Scale9Sprite::create(folder.file("none.png")), nullptr);
    EXPECT_EQ(SpriteBatchNode::create(folder.file("none.png")), nullptr);
    EXPECT_GE(logged.size(), 4u);
}

TEST_F(SpriteTest, TrimmedFrameKeepsUntrimmedSizeAndOffset) {
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(2, 4, 10, 20), true, Vec2(1, -2), Size(14, 26));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(14, 26));
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 4, 10, 20));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // The trimmed picture is centred in the untrimmed size and then moved by the frame's offset:
    // (14 - 10) / 2 + 1 = 3 and (26 - 20) / 2 - 2 = 1. Flipping in x negates only the x offset,
    // giving 2 - 1 = 1 below.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 1));
    sprite->setFlipX(true);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, 1));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::premultiplied());
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));

    sprite->setTextureRect(Rect(0, 0, 8, 8), false, Size(8, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    // Changing the rectangle by hand is enough for the frame to stop counting as displayed.
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
}

TEST_F(SpriteTest, PictureSizeIsInPointsAtContentScale) {
    // Two pixels now make one point, so the 64x32 picture measures 32x16.
    Director::getInstance()->setContentScaleFactor(2);
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    // Given in pixels, the frame reads back halved in points, while getRectInPixels() returns the
    // numbers passed in.
    SpriteFrame* frame =
        SpriteFrame::createWithPixels(texture, Rect(10, 10, 20, 8), false, Vec2(2, 0), Size(24, 8));
    EXPECT_EQ(frame->getRect(), Rect(5, 5, 10, 4));
    EXPECT_EQ(frame->getOffset(), Vec2(1, 0));
    EXPECT_EQ(frame->getRectInPixels(), Rect(10, 10, 20, 8));
}

TEST_F(SpriteTest, BatchNodeTakesOnlySpritesOfItsTexture) {
    Texture2D* other =
        TextureCache::getInstance()->addImage(testing::writeSolidPng(folder, "other.png", 4, 4));
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    batch->addChild(Sprite::createWithTexture(texture));
    // This child and the next are refused with a log line each: one is a sprite of another
    // texture, the other is no sprite at all.
    batch->addChild(Sprite::createWithTexture(other), 1);
    batch->addChild(Node::create(), 2, 7);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheRest) {
    // 64x32 picture with insets 10 from the left, 8 from the top, centre 40x12: right 14, bottom 12.
    Scale9Sprite* nine = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 64, 32)),
                                                             Rect(10, 8, 40, 12));
    nine->setPreferredSize(Size(100, 50));
    const auto& s = nine->getSlices();
    // Slices are numbered from the bottom-left, row by row upwards. Targets measure y from the
    // bottom but sources from the top of the picture, hence the bottom row's source at 8 + 12 =
    // 20. The centre gets what the corners leave: 100 - 10 - 14 = 76 by 50 - 8 - 12 = 30.
    EXPECT_EQ(s[0].target, Rect(0, 0, 10, 12));    // bottom-left corner keeps its size
    EXPECT_EQ(s[0].source, Rect(0, 20, 10, 12));   // from the bottom of the picture
    EXPECT_EQ(s[4].target, Rect(10, 12, 76, 30));  // centre stretches both ways
    EXPECT_EQ(s[4].source, Rect(10, 8, 40, 12));
    EXPECT_EQ(s[8].target, Rect(86, 42, 14, 8));  // top-right corner
    EXPECT_EQ(s[8].source, Rect(50, 0, 14, 8));

    nine->setPreferredSize(Size(12, 10));  // smaller than the corners: they shrink, the centre vanishes
    EXPECT_EQ(nine->getSlices()[4].target.size, Size(0, 0));
    // The left and right insets want 24 in a width of 12, so both are scaled by 12/24: 10 becomes
    // 5, and 14 becomes 7 for this bottom-right slice.
    EXPECT_FLOAT_EQ(nine->getSlices()[2].target.size.width, 12 * 14.0f / 24);
}

TEST_F(SpriteTest, AnimateShowsFramesOverTimeAndRestores) {
    // It has the same origin as the first animation frame but another size, so the restore check
    // cannot be met by that frame.
    SpriteFrame* original = SpriteFrame::create(texture, Rect(0, 0, 1, 1));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::create(texture, Rect(float(i * 10), 0, 10, 10)));
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
    animation->setRestoreOriginalFrame(true);
    Sprite* sprite = Sprite::createWithSpriteFrame(original);

    struct Step {
        float dt;
        float expectedX;
    };
    for (bool reversed : {false, true}) {
        Animate* animate = reversed ? Animate::create(animation)->reverse() : Animate::create(animation);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
        animate->startWithTarget(sprite);
        // Elapsed time runs 0, 0.15, 0.25 and 0.35 s. At 0.1 s a frame, the middle two fall
        // halfway through frames 1 and 2, clear of rounding at the edges; the last is past the 0.3
        // s end and must hold the final frame. Reversed, x goes 20, 10, 0, 0.
        std::vector<Step> steps = {{0, 0}, {0.15f, 10}, {0.1f, 20}, {0.1f, 20}};
        for (const Step& step : steps) {
            animate->step(step.dt);
            EXPECT_EQ(sprite->getTextureRect().origin.x, reversed ? 20 - step.expectedX : step.expectedX);
        }
        EXPECT_TRUE(animate->isDone());
        // Stopping puts back the frame that was shown at startWithTarget(), so the second pass
        // also starts from the original one.
        animate->stop();
        EXPECT_TRUE(sprite->isFrameDisplayed(original));
    }
}

}  // namespace
}  // namespace g2d
