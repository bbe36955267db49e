/*
 * Builds a small sheet in memory, loads it through ZR_Sprite and checks the sprites, modules,
 * frames and animations created from it. The picture is put in the texture cache under the name
 * the sheet lists, so no file is needed. Animations move on only when ZR_Engine::updateAnimation
 * runs a pass, and the tests read the result from which frame is visible. The registry and the
 * current layer are static state in ZR_Engine, so they are reset around each test, and created
 * nodes are taken down with remove().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/Classes/Engine/SdtWriter.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace ZR_ENGINE {
namespace {

constexpr std::uint32_t kPartFlipX = 0x1;
constexpr std::uint32_t kPartAdditive = 0x10000000u;
// Places the value 5 in the bits from 7 upwards (0x280); the frame test expects getExtraBits to
// give back the plain 5.
constexpr std::uint32_t kPartExtraBits = 0x5u << 7;

// One picture; modules 0 (40 x 80) and 1 (10 x 10); frames 0 [m0], 1 [m1 mirrored, additive],
// 2 [m0, m1]; animation 0 plays frames 0, 1, 2 for 2 ticks each at offsets (0,0), (10,0), (0,-5);
// animation 1 is frame 0 mirrored for 1 tick.
std::vector<std::uint8_t> fixtureSheet() {
    SdtWriter w;
    // The counts must match the records written below: 1 picture, 2 modules, 3 frames and 2
    // animations. The tables carry no names, so a record's index is its position in this order.
    w.header(1, 2, 3, 2, 0).image("sheet.png");
    w.module(0, 0, 0, 40, 80).module(0, 40, 0, 10, 10);
    // A frame is a box count with its boxes, then a part count with its parts. This one has one
    // box and one part, whose offset (-10, -20) is what the anchor check relies on.
    w.s16(1).box(0, 0, 40, 80).s16(1).part(0, 0, -10, -20);
    w.s16(0).s16(1).part(1, kPartFlipX | kPartAdditive | kPartExtraBits, 0, 0);
    w.s16(0).s16(2).part(0, 0, 0, 0).part(1, 0, 0, 0);
    // An animation is an entry count followed by entries of frame index, ticks, flags and x and y
    // offset.
    w.s16(3).entry(0, 2, 0, 0, 0).entry(1, 2, 0, 10, 0).entry(2, 2, 0, 0, -5);
    w.s16(1).entry(0, 1, 0x10001, 0, 0);
    return w.bytes();
}

class SheetNodesTest : public ::testing::Test {
  protected:
    // The picture is cached before the sheet loads, and the layer becomes current before a test
    // creates nodes, since a node joins the current parent when it is first positioned.
    void SetUp() override {
        resetAll();
        // An opaque white RGBA picture at 4 bytes a pixel. At 64 x 128 it covers both modules,
        // which reach x = 50 and y = 80.
        const std::vector<uint8_t> png =
            g2d::testing::encodePng(64, 128, std::vector<uint8_t>(64 * 128 * 4, 255));
        g2d::Image picture;
        ASSERT_TRUE(picture.initWithImageData(png.data(), png.size()));
        g2d::TextureCache::getInstance()->addImage(picture, "sheet.png");
        sheet = ZR_Sprite::loadSpriteFromData(fixtureSheet(), "fixture.sdt");
        ASSERT_NE(sheet, nullptr);
        layer = g2d::Layer::create();
        ZR_Engine::setCurrentLayer(layer.get());
    }
    void TearDown() override {
        sheet.reset();
        layer.reset();
        resetAll();
    }
    static void resetAll() {
        ZR_Engine::reset();
        g2d::Director::reset();
        g2d::TextureCache::purge();
    }

    // The index of the one frame shown, -1 for none, -2 for several.
    static int shownFrame(const ZR_Animation* animation) {
        // Looks at the first part of each frame only, so every frame needs at least one part. The
        // first visible frame replaces -1 with its index; a second one turns the result into -2,
        // and further ones leave it there.
        int shown = -1;
        for (int i = 0; i < animation->getTotalFrame(); ++i) {
            if (!animation->getFrame(i)->getParts().front()->getSprite()->isVisible()) continue;
            shown = shown == -1 ? i : -2;
        }
        return shown;
    }

    std::unique_ptr<ZR_Sprite> sheet;
    // The reference keeps the layer alive until TearDown, since no scene holds it.
    g2d::RefPtr<g2d::Layer> layer;
};

// Unlike the other create calls tested here, this one gives a bare sprite cut to module 1's
// rectangle, with no parent and no entry in the animation registry.
TEST_F(SheetNodesTest, GxSpriteIsAPlainSpriteOfTheModule) {
    g2d::Sprite* sprite = sheet->createGxSprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureRect(), g2d::Rect(40, 0, 10, 10));
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(ZR_Engine::getAnimationCount(), 0u);
}

// Indexes 2, 3 and 2 are each one past the end of their table, and -1 covers the negative side.
// Each must give null.
TEST_F(SheetNodesTest, IndexesOutsideTheTablesBuildNothing) {
    EXPECT_EQ(sheet->createGxSprite(2), nullptr);
    EXPECT_EQ(sheet->createModule(-1), nullptr);
    EXPECT_EQ(sheet->createFrame(3), nullptr);
    EXPECT_EQ(sheet->createAnimation(2), nullptr);
}

TEST_F(SheetNodesTest, ModuleJoinsTheCurrentParentOnItsFirstPosition) {
    ZR_Module* module = sheet->createModule(0, 7);
    // Making the module visible must not attach it; only the first setPosition does.
    module->setVisible(true);
    EXPECT_EQ(module->getSprite()->getParent(), nullptr);
    module->setPosition(g2d::Point(50, 60));
    EXPECT_EQ(module->getSprite()->getParent(), layer.get());
    EXPECT_EQ(module->getSprite()->getZOrder(), 7);
    // With no current parent, a module that looked the parent up again on each move would lose its
    // place here.
    ZR_Engine::setCurrentParent(nullptr);
    module->setPosition(g2d::Point(1, 2));  // stays where it joined
    EXPECT_EQ(module->getSprite()->getParent(), layer.get());
    module->setColor(0x10, 0x20, 0x30);
    // The packed colour holds red in the high byte, then green, then blue.
    EXPECT_EQ(module->getColor(), 0x102030);
    EXPECT_EQ(module->getSprite()->getColor(), g2d::Color3B(0x10, 0x20, 0x30));
    module->reorder(3);
    EXPECT_EQ(module->getSprite()->getZOrder(), 3);
    module->remove();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(SheetNodesTest, FrameCarriesPartFlagsAndMirrorsOnce) {
    ZR_Frame* frame = sheet->createFrame(0);
    ZR_Module* part = frame->getParts().front();
    // The anchor is the negated part offset divided by the module size: 10 / 40 and 20 / 80 both
    // give 0.25.
    EXPECT_EQ(part->getAnchorPoint(), g2d::Point(0.25f, 0.25f));
    EXPECT_EQ(frame->getBoxes().size(), 1u);
    frame->setFlipX(true);
    // Setting the same flip again must not toggle it; a plain sign change would bring the scale
    // back to 1.
    frame->setFlipX(true);
    EXPECT_FLOAT_EQ(part->getSprite()->getScaleX(), -1);
    // Scaling has to keep the mirror, so x becomes -2 while y becomes 2.
    frame->setScale(2);
    EXPECT_FLOAT_EQ(part->getSprite()->getScaleX(), -2);
    EXPECT_FLOAT_EQ(part->getSprite()->getScaleY(), 2);
    frame->remove();

    ZR_Frame* special = sheet->createFrame(1);
    ZR_Module* mirrored = special->getParts().front();
    // A mirror stored in the part shows up as the sprite's own flip, whereas the frame's mirror
    // above is a negative scale. The two are kept apart.
    EXPECT_TRUE(mirrored->getSprite()->isFlipX());
    EXPECT_EQ(mirrored->getSprite()->getBlendFunc(),
              (g2d::BlendFunc{g2d::BlendFactor::One, g2d::BlendFactor::OneMinusSrcColor}));
    EXPECT_EQ(mirrored->getExtraBits(), 5);
    special->setPosition(g2d::Point(100, 100));
    // Frame 1 was written without boxes, so this hit cannot come from one. Its part is 10 x 10,
    // which leaves x = 200 far outside.
    EXPECT_TRUE(special->getIsCollision(g2d::Point(100, 100)));
    EXPECT_FALSE(special->getIsCollision(g2d::Point(200, 100)));
    special->remove();
}

TEST_F(SheetNodesTest, PlayOnceShowsEachFrameForItsTicksAndHidesOnTheLastUpdate) {
    ZR_Animation* animation = sheet->createAnimation(0);
    EXPECT_FALSE(animation->getIsPlay());
    // Three entries of 2 ticks each.
    EXPECT_EQ(animation->getTotalTicks(), 6);
    EXPECT_TRUE(ZR_Engine::isRegistered(animation));
    animation->setPosition(g2d::Point(10, 10));
    animation->play(ZR_Animation::kEndHide);
    EXPECT_EQ(shownFrame(animation), 0);
    // Shown frame after updates 1 to 6: frame 0 for 3 updates (with the start), then 2 each.
    const int expected[] = {0, 0, 1, 1, 2, 2};
    for (int update = 0; update < 6; ++update) {
        ZR_Engine::updateAnimation();
        EXPECT_EQ(shownFrame(animation), expected[update]) << "update " << update + 1;
        EXPECT_TRUE(animation->getIsPlay());
    }
    // play() already shows frame 0 and the first update does not shorten its time, so the end
    // comes on update 7 although the total is 6 ticks.
    ZR_Engine::updateAnimation();
    EXPECT_EQ(shownFrame(animation), -1);
    EXPECT_FALSE(animation->getIsPlay());
    // Hiding leaves the index on the last frame; only the visibility changes.
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2);
    animation->remove();
    EXPECT_EQ(ZR_Engine::getAnimationCount(), 0u);
}

TEST_F(SheetNodesTest, LoopWrapsWithFrameZeroOneUpdateLonger) {
    ZR_Animation* animation = sheet->createAnimation(0);
    animation->play(ZR_Animation::kModeLoop);
    std::vector<int> shown;
    for (int update = 0; update < 13; ++update) {
        ZR_Engine::updateAnimation();
        shown.push_back(shownFrame(animation));
    }
    // The wrap happens on update 7, and frame 0 then stays for updates 7, 8 and 9. A full loop
    // therefore takes 7 updates, not 6.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0, 0, 1, 1, 2, 2}));
    EXPECT_TRUE(animation->getIsPlay());
    animation->remove();
}

TEST_F(SheetNodesTest, PauseAndResumeKeepFrameAndTick) {
    ZR_Animation* animation = sheet->createAnimation(0);
    animation->play(0);
    ZR_Engine::updateAnimation();
    // After two updates frame 0 has one update left, so the next one would show frame 1. The five
    // updates made while stopped must not use it up.
    ZR_Engine::updateAnimation();
    animation->stop();
    EXPECT_FALSE(animation->getIsPlay());
    for (int i = 0; i < 5; ++i) ZR_Engine::updateAnimation();
    EXPECT_EQ(shownFrame(animation), 0);
    animation->resume();
    ZR_Engine::updateAnimation();
    EXPECT_EQ(shownFrame(animation), 1);
    animation->remove();
}

TEST_F(SheetNodesTest, EndActionsRewindAndCallBack) {
    ZR_Animation* rewinding = sheet->createAnimation(0);
    rewinding->play(ZR_Animation::kEndRewind);
    ZR_Animation* calling = sheet->createAnimation(0);
    ZR_Animation* calledWith = nullptr;
    calling->play([&](ZR_Animation* ended) { calledWith = ended; });
    // Seven updates are exactly what one run of animation 0 needs to end.
    for (int i = 0; i < 7; ++i) ZR_Engine::updateAnimation();
    EXPECT_EQ(shownFrame(rewinding), 0);
    EXPECT_EQ(rewinding->getCurrentFrameIndex(), 0);
    EXPECT_FALSE(rewinding->getIsPlay());
    EXPECT_EQ(calledWith, calling);
    // With a callback as the end action, the last frame stays on show; the rewinding animation has
    // gone back to frame 0.
    EXPECT_EQ(shownFrame(calling), 2);
    rewinding->remove();
    calling->remove();
}

TEST_F(SheetNodesTest, EndActionRemoveWaitsForTheEndOfThePass) {
    // The short one ends first in the pass; the one after it must still be ticked in that pass.
    ZR_Animation* removed = sheet->createAnimation(1);
    ZR_Animation* other = sheet->createAnimation(0);
    removed->setPosition(g2d::Point(5, 5));
    removed->play(ZR_Animation::kEndRemove);
    other->play(ZR_Animation::kModeLoop);
    ZR_Engine::updateAnimation();
    ASSERT_EQ(ZR_Engine::getAnimationCount(), 2u);
    ZR_Engine::updateAnimation();  // a one-tick animation ends on update 2
    EXPECT_EQ(ZR_Engine::getAnimationCount(), 1u);
    EXPECT_TRUE(ZR_Engine::isRegistered(other));
    ZR_Engine::updateAnimation();
    // Frame 1 appears on the third tick. Had the second pass skipped this animation, it would
    // still show frame 0.
    EXPECT_EQ(shownFrame(other), 1);           // other was ticked in the pass that removed the first
    // The other animation was never positioned, so it adds no sprites to this count.
    EXPECT_EQ(layer->getChildrenCount(), 0u);  // its sprite left the stage with it
    other->remove();
}

TEST_F(SheetNodesTest, ScaleMultipliesFrameOffsetsAndEntryFlagsMirror) {
    ZR_Animation* animation = sheet->createAnimation(0);
    animation->setPosition(g2d::Point(100, 100));
    EXPECT_EQ(animation->getFrame(1)->getPosition(), g2d::Point(110, 100));
    animation->setScale(2);
    // Setting the scale moves the frames at once, without another setPosition: 100 + 10 * 2 = 120,
    // and for frame 2 the y is 100 - 5 * 2 = 90.
    EXPECT_EQ(animation->getFrame(1)->getPosition(), g2d::Point(120, 100));
    EXPECT_EQ(animation->getFrame(2)->getPosition(), g2d::Point(100, 90));
    animation->remove();

    ZR_Animation* mirrored = sheet->createAnimation(1);
    EXPECT_TRUE(mirrored->getFrame(0)->getFlipX());
    EXPECT_FALSE(mirrored->getFrame(0)->getFlipY());
    mirrored->remove();
}

// Visibility, scale, play and a tick all leave the sprites without a parent, as a position is what
// makes them join.
TEST_F(SheetNodesTest, NodesNeverPositionedStayOffStage) {
    ZR_Animation* animation = sheet->createAnimation(0);
    animation->setVisible(true);
    animation->setScale(3);
    animation->play(ZR_Animation::kModeLoop);
    ZR_Engine::updateAnimation();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    animation->remove();
}

}  // namespace
}  // namespace ZR_ENGINE
