/*
 * Checks the visual effect nodes and actions by driving them by hand and comparing the geometry
 * they report, so no frame is ever drawn. The fixture supplies a 100 x 20 picture in a temporary
 * folder, and each test builds its nodes from that picture or from bare nodes. Time passes only
 * through explicit step and update calls, which makes the expected values exact fractions of a
 * duration. The engine's singletons are shared between tests, so the teardown resets them after
 * each one.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/effects/Camera2D.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/effects/OrbitCamera.h"
#include "platform/engine/effects/ProgressTimer.h"
#include "platform/engine/effects/ProgressTo.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        // TearDown does that last, while logged still exists to take lines from the resets.
        setLogSink([this](const std::string& line) { logged.push_back(line); });
        picture = testing::writeSolidPng(folder, "bar.png", 100, 20);
    }
    void TearDown() override {
        Camera2D::reset();
        TextureCache::purge();
        Director::reset();
        AutoreleasePool::getInstance().clear();
        resetLogSink();
    }

    testing::TempFolder folder;
    std::string picture;
    std::vector<std::string> logged;
};

TEST_F(EffectsTest, BarShowsThePercentageFromItsMidpoint) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::Bar);
    // Along an axis with rate 1 the visible length is the percentage of the full length, and the
    // midpoint shares out the hidden rest. An axis with rate 0 keeps its full length. For the
    // vertical case 50% of 20 is 10, and the offset is 1 * (20 - 10) = 10. For the centred case
    // the size is 50 x 10 and the offset 0.5 * 50 = 25 by 0.5 * 10 = 5.
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect visible;
    };
    std::vector<Case> cases = {
        {{0, 0.5f}, {1, 0}, 25, Rect(0, 0, 25, 20)},      // horizontal from the left
        {{0, 0.5f}, {1, 0}, 150, Rect(0, 0, 100, 20)},    // clamped to 100
        {{0, 0.5f}, {1, 0}, -5, Rect(0, 0, 0, 20)},       // clamped to 0
        {{0.5f, 1}, {0, 1}, 50, Rect(0, 10, 100, 10)},    // vertical from the top
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(25, 5, 50, 10)},  // both ways from the centre
    };
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(bar->getVisibleRect(), c.visible) << c.percentage;
    }
    bar->setMidpoint(Vec2(0.5f, 1));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPercentage(25);
    // The node's y axis points up but texture rows count from the top. A bar filled to 25% from
    // the top therefore starts at row 0 and is 0.25 * 20 = 5 rows high.
    EXPECT_EQ(bar->getVisibleTextureRect(), Rect(0, 0, 100, 5));  // the top rows of the picture
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(EffectsTest, ProgressActionsMoveThePercentage) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
    bar->setPercentage(20);
    // Runs from the bar's current 20 to 100 in 2 seconds, so one second in it stands at 20 + 80 /
    // 2 = 60.
    ProgressTo* to = ProgressTo::create(2, 100);
    to->startWithTarget(bar);
    to->step(0);
    to->step(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60);
    // Reversing swaps the ends to 0 and 100. A quarter of the way gives 25, where the action as
    // created would give 75.
    ProgressFromTo* fromTo = ProgressFromTo::create(1, 100, 0)->reverse();
    fromTo->startWithTarget(bar);
    fromTo->step(0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
}

TEST_F(EffectsTest, StreakAddsPointsPastTheMinimumSegmentAndDropsOldOnes) {
    MotionStreak* streak = MotionStreak::create(0.5f, 10, 8, Color3B(255, 0, 0), picture);
    ASSERT_NE(streak, nullptr);
    struct Step {
        Vec2 position;
        size_t points;
    };
    // Each step lasts 0.1 s. The first point is added in step one, so it is 0.4 s old in step five
    // and reaches the 0.5 s lifetime in step six. The position is set before update because update
    // samples it.
    std::vector<Step> steps = {
        {{0, 0}, 1},   // first point
        {{5, 0}, 1},   // moved less than 10
        {{20, 0}, 2},  //
        {{40, 0}, 3},  //
        {{40, 0}, 3},  // standing still: at 0.4 s the first point is still there
        {{40, 0}, 2},  // 0.5 s old: gone
    };
    for (const Step& step : steps) {
        streak->setPosition(step.position);
        streak->update(0.1f);
        EXPECT_EQ(streak->getPoints().size(), step.points);
    }
    EXPECT_EQ(streak->getPoints().back().position, Vec2(40, 0));
    // The oldest survivor is the point at (20, 0), added in the third step and 0.3 s old by the
    // sixth, which leaves a fade of 0.4.
    EXPECT_NEAR(streak->fadeOf(streak->getPoints().front()), 1 - 0.3f / 0.5f, 1e-5);
    // Creation fails with null for a picture that can't be loaded and for a fade time of zero.
    EXPECT_EQ(MotionStreak::create(0.5f, 10, 8, Color3B(), folder.file("none.png")), nullptr);
    EXPECT_EQ(MotionStreak::create(0, 10, 8, Color3B(), picture), nullptr);
}

TEST_F(EffectsTest, ClippingRectangleInFramePixels) {
    struct Case {
        Size frame;
        float contentScale;
        Rect scissor;
    };
    // The region (10, 20, 100, 50) of a node at (30, 40) in a 320 x 480 design.
    std::vector<Case> cases = {
        {{320, 480}, 1, Rect(40, 60, 100, 50)},
        {{640, 960}, 2, Rect(80, 120, 200, 100)},
    };
    for (const Case& c : cases) {
        Director* director = Director::getInstance();
        director->setFrameSize(c.frame.width, c.frame.height);
        director->setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
        director->setContentScaleFactor(c.contentScale);
        Node* parent = Node::create();
        parent->setPosition(30, 40);
        ClippingNode* clip = ClippingNode::create(Rect(10, 20, 100, 50));
        parent->addChild(clip);
        EXPECT_EQ(clip->getWorldClippingRect(), Rect(40, 60, 100, 50));
        EXPECT_EQ(clip->getScissorRect(), c.scissor);
        // Resolution and content scale live in the singleton, so each case starts from a fresh
        // one.
        Director::reset();
    }
}

TEST_F(EffectsTest, OrbitFlipAndTiltAsScalesAtQuarterPoints) {
    Node* card = Node::create();
    card->setScale(2);
    // The flip turns from 0 to 180 degrees and the tilt from 0 to 60. Each scale is the original 2
    // times the cosine of its angle. At a quarter that is 2 * cos 45 = 1.41421 across and 2 * cos
    // 15 = 1.93185 upwards. Past the half the width turns negative, which mirrors the card.
    OrbitCamera* flip = OrbitCamera::create(1, 1, 0, 0, 180, 0, 60);
    flip->startWithTarget(card);
    struct Quarter {
        float t, scaleX, scaleY;
    };
    std::vector<Quarter> quarters = {{0, 2, 2},
                                     {0.25f, 1.41421f, 1.93185f},
                                     {0.5f, 0, 1.73205f},
                                     {0.75f, -1.41421f, 1.41421f},
                                     {1, -2, 1}};
    for (const Quarter& q : quarters) {
        flip->update(q.t);
        EXPECT_NEAR(card->getScaleX(), q.scaleX, 1e-4) << q.t;
        EXPECT_NEAR(card->getScaleY(), q.scaleY, 1e-4) << q.t;
    }

    // A flip in two halves passes through zero width and still comes back to full size.
    Node* other = Node::create();
    OrbitCamera* firstHalf = OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0);
    firstHalf->startWithTarget(other);
    firstHalf->update(1);
    // Exactly zero is expected, although a floating-point cosine of 90 degrees comes out slightly
    // off zero.
    EXPECT_EQ(other->getScaleX(), 0);
    // Starts at 270 degrees while the node's width is 0, so the full size can't be worked out from
    // the current scale and must be remembered from before the first turn. Halfway the angle is
    // 315 degrees, whose cosine is 0.70711, and at 360 the width is 1 again.
    OrbitCamera* secondHalf = OrbitCamera::create(0.5f, 1, 0, 270, 90, 0, 0);
    secondHalf->startWithTarget(other);
    secondHalf->update(0.5f);
    EXPECT_NEAR(other->getScaleX(), 0.70711, 1e-4);
    secondHalf->update(1);
    EXPECT_FLOAT_EQ(other->getScaleX(), 1);
    EXPECT_EQ(Camera2D::unturnedScaleOf(other), Vec2(1, 1));
}

}  // namespace
}  // namespace g2d
