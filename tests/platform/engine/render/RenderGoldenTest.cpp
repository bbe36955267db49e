// Small scenes per drawing feature, compared pixel for pixel with committed frames.
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/effects/ProgressTimer.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "tests/platform/engine/render/RenderFixture.h"

namespace g2d {
namespace {

using testing::expectMatchesGolden;
using testing::makeTexture;
using testing::quartersTexture;

class RenderGoldenTest : public testing::RenderFixture {
  protected:
    // Created while the fixture is constructed, before SetUp chooses the frame. Tests that switch
    // to another frame size build a scene of their own after useFrame.
    Scene* scene = Scene::create();

    // Places a sprite in the parent's coordinates, or in the scene's when no parent is given. The
    // sprite is returned so that a caller can chain one more setter onto the call.
    Sprite* addSprite(Texture2D* texture, float x, float y, Node* parent = nullptr) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }
};

TEST_F(RenderGoldenTest, ColorLayersBlendInDrawingOrder) {
    scene->addChild(LayerColor::create(Color4B(20, 40, 160, 255)));
    // Alpha 128 lets the blue layer, and the green child drawn before this one, show through.
    LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 40, 24);
    half->setPosition(8, 8);
    scene->addChild(half);
    // z below the parent goes first, so the parent covers it where they overlap.
    LayerColor* under = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
    // Child positions add to the parent's (8, 8): this layer starts at (38, 22), inside the
    // parent's 40 by 24 area, and runs out past its right and top edges. The overlap is where the
    // drawing order can be seen.
    under->setPosition(30, 14);
    half->addChild(under, -1);
    LayerColor* over = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
    // Starts at (4, 28) in the scene, so it sticks out of the parent at the left and the top; a
    // parent does not clip its children.
    over->setPosition(-4, 20);
    half->addChild(over, 1);
    expectMatchesGolden(draw(scene), "color_layers");
}

// Six copies of one picture, each with a different transform and spaced apart, so a difference in
// the golden points to one feature.
TEST_F(RenderGoldenTest, SpriteTransformsRotationFlipsAndParentChains) {
    RefPtr<Texture2D> quarters = quartersTexture(16);
    addSprite(quarters.get(), 12, 52);  // as it is
    addSprite(quarters.get(), 32, 52)->setRotation(30);
    addSprite(quarters.get(), 52, 52)->setFlipX(true);
    addSprite(quarters.get(), 12, 30)->setScaleY(-1);
    Sprite* anchored = addSprite(quarters.get(), 32, 30);
    // With the anchor in the corner the sprite grows up and right from (32, 30): 16 units at 0.75
    // cover 12, so it spans 32 to 44 across and 30 to 42 up.
    anchored->setAnchorPoint(Vec2(0, 0));
    anchored->setScale(0.75f);
    Node* parent = Node::create();
    parent->setPosition(40, 12);
    // Positive angles turn clockwise, so -45 turns the child's offset upwards. Its 20 units along
    // x shrink to 10 under the scale of 0.5, which puts its centre near (47.1, 19.1).
    parent->setRotation(-45);
    parent->setScale(0.5f);
    scene->addChild(parent);
    addSprite(quarters.get(), 20, 0, parent)->setFlipY(true);
    expectMatchesGolden(draw(scene), "sprite_transforms");
}

// An atlas holding the quarters picture turned 90 degrees clockwise, as packers store frames.
RefPtr<Texture2D> turnedQuartersAtlas() {
    RefPtr<Texture2D> plain = quartersTexture(16);
    // The lambda may capture by reference because makeTexture has finished calling it before plain
    // goes out of scope. Atlas pixel (0, 0) reads plain (0, 15), so the blue bottom-left corner
    // lands at the top left, and (15, 0) reads the red (0, 0): a clockwise quarter turn.
    return makeTexture(24, 16, [&](int x, int y) {
        if (x >= 16 || y >= 16) return Color4B(255, 0, 255, 255);  // neighbour that must not bleed in
        Color4B c = plain->getPixel(y, 15 - x);                    // premultiplied, but opaque
        return c;
    });
}

// Draws the same placement twice, once from the plain texture and once from the turned atlas
// frame, and wants identical pixels. The golden comparison comes on top because two equally wrong
// frames would still agree with each other.
TEST_F(RenderGoldenTest, TurnedAtlasFrameLooksLikeThePlainPicture) {
    RefPtr<Texture2D> atlas = turnedQuartersAtlas();
    RefPtr<Texture2D> plain = quartersTexture(16);
    Scene* expected = Scene::create();
    Sprite* reference = Sprite::createWithTexture(plain.get());
    reference->setPosition(30, 34);
    // The odd angle and the scale of 1.5 make the sampler read between texels, where a wrong
    // texture coordinate or a bleeding neighbour shows most easily.
    reference->setRotation(20);
    reference->setScale(1.5f);
    expected->addChild(reference);

    // The flag marks the frame as stored turned. The picture is square, so its width and height
    // are the same either way round.
    SpriteFrame* frame = SpriteFrame::create(atlas.get(), Rect(0, 0, 16, 16), true, Vec2(), Size(16, 16));
    Sprite* turned = Sprite::createWithSpriteFrame(frame);
    turned->setPosition(30, 34);
    turned->setRotation(20);
    turned->setScale(1.5f);
    scene->addChild(turned);
    FrameImage frameImage = draw(scene);
    EXPECT_EQ(frameImage.countDifferingPixels(draw(expected)), 0u);
    expectMatchesGolden(frameImage, "turned_atlas_frame");
}

TEST_F(RenderGoldenTest, TrimmedFrameSitsAtItsOffsetInsideTheOriginalBox) {
    scene->addChild(LayerColor::create(Color4B(60, 60, 60, 255)));
    RefPtr<Texture2D> atlas = turnedQuartersAtlas();
    // A 16x16 picture trimmed from a 32x32 original, moved right 6 and down 4 from the centre.
    SpriteFrame* frame =
        SpriteFrame::create(atlas.get(), Rect(0, 0, 16, 16), true, Vec2(6, -4), Size(32, 32));
    // The 32x32 box is centred on the position, and the offset is added with y pointing up: 20 + 6
    // = 26 and 32 - 4 = 28 is the centre of the visible 16x16 picture.
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(20, 32);
    scene->addChild(sprite);
    // Sharing the frame with a mirrored sprite also pins down where the offset goes when the
    // sprite is flipped.
    Sprite* flipped = Sprite::createWithSpriteFrame(frame);
    flipped->setPosition(46, 32);
    flipped->setFlipX(true);
    scene->addChild(flipped);
    expectMatchesGolden(draw(scene), "trimmed_frame");
}

TEST_F(RenderGoldenTest, TintAndOpacityCascadeToChildren) {
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    RefPtr<Texture2D> quarters = quartersTexture(16);
    // The group is given no texture of its own; it is there to pass its colour and opacity on to
    // the three children.
    Sprite* group = Sprite::create();
    group->setPosition(0, 0);
    group->setCascadeColorEnabled(true);
    group->setCascadeOpacityEnabled(true);
    scene->addChild(group);
    addSprite(quarters.get(), 14, 48, group);
    // Shown colour is the product over 255 per channel: (255, 128, 128) under the group's (128,
    // 255, 255) comes out as (128, 128, 128).
    addSprite(quarters.get(), 36, 48, group)->setColor(Color3B(255, 128, 128));
    // Under the group's 192 this becomes 128 * 192 / 255, about 96.
    addSprite(quarters.get(), 14, 20, group)->setOpacity(128);
    // Set after the children were added, so the change has to reach nodes that are already in the
    // tree.
    group->setColor(Color3B(128, 255, 255));
    group->setOpacity(192);
    // Outside the group nothing cascades.
    Sprite* alone = addSprite(quarters.get(), 44, 20);
    alone->setColor(Color3B(0, 255, 0));
    alone->setOpacity(64);
    expectMatchesGolden(draw(scene), "tint_opacity");
}

TEST_F(RenderGoldenTest, BlendFunctionsSpritesUse) {
    // Covers the lower half of the frame only. The sprites at y 16 blend with this colour and
    // those at y 48 with the empty frame.
    LayerColor* backdrop = LayerColor::create(Color4B(90, 30, 30, 255), 64, 32);
    scene->addChild(backdrop);
    RefPtr<Texture2D> glow = makeTexture(16, 16, [](int x, int y) {
        // Alpha drops by 28 for each step away from (8, 8): distance 9 leaves 255 - 252 = 3, and
        // distance 10 would give -25. The max holds that at 0, since a negative value would wrap
        // in the cast to a byte.
        int d = std::abs(x - 8) + std::abs(y - 8);
        return Color4B(80, 160, 255, static_cast<uint8_t>(std::max(0, 255 - d * 28)));
    });
    // Each entry fills one column. The last one adds the source to the target weighted by one
    // minus the source colour, so bright areas approach white without clipping.
    const BlendFunc blends[] = {BlendFunc::premultiplied(),
                                BlendFunc::additive(),
                                BlendFunc::normal(),
                                {BlendFactor::One, BlendFactor::OneMinusSrcColor}};
    for (int i = 0; i < 4; ++i) {
        for (float y : {16.0f, 48.0f}) {
            // Columns are centred at 8, 24, 40 and 56. At scale 0.95 a sprite is 15.2 units wide,
            // which leaves a gap so that neighbouring blends do not mix.
            Sprite* sprite = addSprite(glow.get(), 8.0f + 16.0f * static_cast<float>(i), y);
            sprite->setBlendFunc(blends[i]);
            sprite->setScale(0.95f);
        }
    }
    expectMatchesGolden(draw(scene), "blend_functions");
}

TEST_F(RenderGoldenTest, NearestAndSmoothSampling) {
    auto checker = [](int x, int y) {
        return (x + y) % 2 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 80, 255);
    };
    // Two textures with equal pixels are needed because the sampling mode is set on the texture,
    // not on the sprite.
    RefPtr<Texture2D> smooth = makeTexture(4, 4, checker);
    RefPtr<Texture2D> sharp = makeTexture(4, 4, checker);
    sharp->setAliasTexParameters();
    // Four texels at scale 7 make 28 units, so the sharp copy spans 2 to 30 and the smooth one 34
    // to 62.
    addSprite(sharp.get(), 16, 32)->setScale(7);
    addSprite(smooth.get(), 48, 32)->setScale(7);
    expectMatchesGolden(draw(scene), "sampling");
}

TEST_F(RenderGoldenTest, LabelsAlignedInTheirBoxAndColoured) {
    scene->addChild(LayerColor::create(Color4B(30, 30, 50, 255)));
    const TextHAlignment aligns[] = {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT};
    for (int i = 0; i < 3; ++i) {
        // The box is much wider than the text, so the alignment decides where the text lands.
        LabelTTF* label = LabelTTF::create("Ab", G2D_DEFAULT_FONT, 12, Size(60, 16), aligns[i]);
        label->setAnchorPoint(Vec2(0, 0));
        // With the anchor in the corner the 16 unit high boxes stack without a gap, starting at y
        // 46, 30 and 14.
        label->setPosition(2, 46.0f - 16.0f * static_cast<float>(i));
        scene->addChild(label);
    }
    LabelTTF* tinted = LabelTTF::create("Hi!", G2D_DEFAULT_FONT, 10);
    tinted->setColor(Color3B(255, 200, 0));
    tinted->setRotation(-20);
    tinted->setPosition(32, 9);
    scene->addChild(tinted);
    expectMatchesGolden(draw(scene), "labels");
}

TEST_F(RenderGoldenTest, LabelsRasteriseAtThePixelSizeOfContentScaleTwo) {
    // There are two frame pixels per design unit here, so a font of size 12 covers 24 pixels. A
    // glyph drawn at 12 and enlarged would look softer than one rasterised at 24. The scene is
    // made after this call so that it is built under the new settings.
    useFrame(64, 64, 32, 32, ResolutionPolicy::ExactFit, 2);
    Scene* small = Scene::create();
    LabelTTF* label = LabelTTF::create("Sg", G2D_DEFAULT_FONT, 12);
    label->setPosition(16, 16);
    small->addChild(label);
    expectMatchesGolden(draw(small), "label_scale2");
}

TEST_F(RenderGoldenTest, NineSliceKeepsCornersAndStretchesTheRest) {
    RefPtr<Texture2D> frame = makeTexture(12, 12, [](int x, int y) {
        // The picture is a 3 by 3 grid of 4 pixel cells: yellow corners, red edges and a blue
        // middle, so each of the three kinds of slice can be told apart.
        bool edge = x < 4 || x >= 8 || y < 4 || y >= 8;
        bool corner = (x < 4 || x >= 8) && (y < 4 || y >= 8);
        if (corner) return Color4B(255, 220, 0, 255);
        return edge ? Color4B(200, 60, 60, 255) : Color4B(40, 90, 200, 255);
    });
    // Nearest sampling keeps the borders between slices hard; smoothing would blend the colours
    // where a slice is stretched.
    frame->setAliasTexParameters();
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(frame.get(), Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    ASSERT_NE(panel, nullptr);
    // The two 4 unit borders take 8 from each direction, so the middle stretches from 4x4 to
    // 42x22.
    panel->setPreferredSize(Size(50, 30));
    panel->setPosition(32, 40);
    scene->addChild(panel);
    Scale9Sprite* squeezed = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(frame.get(), Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    // Narrower than the two borders together (6 against 4 + 4), so this pins what happens when the
    // corners do not fit at full width.
    squeezed->setPreferredSize(Size(6, 14));
    squeezed->setPosition(32, 10);
    scene->addChild(squeezed);
    expectMatchesGolden(draw(scene), "nine_slice");
}

TEST_F(RenderGoldenTest, ProgressTimersShowTheirVisiblePart) {
    scene->addChild(LayerColor::create(Color4B(40, 40, 40, 255)));
    RefPtr<Texture2D> quarters = quartersTexture(24);
    struct Case {
        ProgressTimer::Type type;
        Vec2 midpoint, rate;
        float percentage;
        bool reverse;
        Vec2 at;
    };
    // Sprites are 24 units wide, so 60 percent of a horizontal bar is 14.4 units and 30 percent of
    // a vertical one 7.2. For the radial type 30 percent is 108 degrees and 70 percent 252.
    const Case cases[] = {
        {ProgressTimer::Type::Bar, {0, 0.5f}, {1, 0}, 60, false, {16, 48}},  // fills from the left
        {ProgressTimer::Type::Bar, {0.5f, 1}, {0, 1}, 30, false, {48, 48}},  // from the top
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 30, false, {16, 16}},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 70, true, {48, 16}},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(quarters.get()));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        timer->setReverseProgress(c.reverse);
        timer->setPosition(c.at);
        scene->addChild(timer);
    }
    expectMatchesGolden(draw(scene), "progress_timers");
}

// The same clipped picture at content scale 1 and at 2 (a frame twice the design size, pictures
// with twice the pixels) comes out the same.
FrameImage drawClippedScene(SceneRenderer& renderer, float contentScale) {
    // Twice the pixels at content scale 2 still make a picture 16 units wide.
    int side = static_cast<int>(16 * contentScale);
    RefPtr<Texture2D> quarters = quartersTexture(side);
    quarters->setAliasTexParameters();  // filtering differs with the texel size; the clip must not
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 60, 0, 255)));
    // Moved by the position below, the clip covers 6 to 26 across and 10 to 24 up in the scene.
    ClippingNode* clip = ClippingNode::create(Rect(4, 6, 20, 14));
    clip->setPosition(2, 4);
    scene->addChild(clip);
    Sprite* big = Sprite::createWithTexture(quarters.get());
    // At scale 2 the sprite is 32 units wide around (14, 14), from -2 to 30, so it overfills the
    // clip rectangle on each side.
    big->setScale(2);
    big->setPosition(14, 14);
    clip->addChild(big);
    // Drawn after the clipping node and outside its rectangle, so it goes missing if the clip
    // stays on for later siblings.
    LayerColor* outside = LayerColor::create(Color4B(255, 255, 255, 255), 4, 28);
    outside->setPosition(28, 2);
    scene->addChild(outside);
    return renderer.render(scene);
}

TEST_F(RenderGoldenTest, ClippingIsTheSameAtContentScaleOneAndTwo) {
    useFrame(32, 32, 32, 32, ResolutionPolicy::ExactFit, 1);
    FrameImage atOne = drawClippedScene(renderer, 1);
    useFrame(64, 64, 32, 32, ResolutionPolicy::ExactFit, 2);
    FrameImage atTwo = drawClippedScene(renderer, 2);
    // The loop below reads up to pixel 62 in both directions, so the size is settled first.
    ASSERT_EQ(atTwo.getWidth(), 64);
    // One pixel at scale 1 corresponds to a 2x2 block at scale 2, and the block's first pixel is
    // the one compared: (5, 7) against (10, 14).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(atOne.getPixel(x, y), atTwo.getPixel(2 * x, 2 * y)) << x << "," << y;
    expectMatchesGolden(atTwo, "clipping_scale2");
}

// Builds a particle system and runs it for one simulated second. The fixed seed and fixed time
// steps make the particles repeat from run to run, which a pixel comparison needs.
ParticleSystem* seededFountain(Texture2D* texture) {
    ParticleSystem* system = ParticleSystemQuad::createWithTotalParticles(40);
    // Has to come before the updates below, since those draw the random numbers.
    system->setRandomSeed(7);
    system->setEmissionRate(40);
    system->setLife(1.5f);
    // Lives range from 1 to 2 seconds, and the simulation runs for 30 steps of 1/30, so it stops
    // at about the shortest life.
    system->setLifeVar(0.5f);
    system->setAngle(90);
    system->setAngleVar(30);
    system->setSpeed(30);
    system->setSpeedVar(10);
    system->setGravity(Vec2(0, -20));
    system->setStartSize(8);
    system->setStartSizeVar(3);
    system->setEndSize(3);
    system->setStartSpin(0);
    system->setEndSpin(90);
    system->setStartColor(Color4F(1, 0.6f, 0.2f, 1));
    system->setEndColor(Color4F(0.2f, 0.2f, 1, 0.3f));
    system->setPosition(32, 12);
    // With null the system keeps the texture it was created with.
    if (texture) system->setTexture(texture);
    for (int i = 0; i < 30; ++i) system->update(1.0f / 30);
    return system;
}

TEST_F(RenderGoldenTest, ParticlesWithAFixedSeed) {
    RefPtr<Texture2D> dot = makeTexture(8, 8, [](int x, int y) {
        // This is the squared distance from (4, 4). The test for d < 16 keeps the alpha positive:
        // d = 13 gives 60, while d = 18 would give -15 and wrap in the cast.
        int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
        return Color4B(255, 255, 255, static_cast<uint8_t>(d < 16 ? 255 - d * 15 : 0));
    });
    ParticleSystem* textured = seededFountain(dot.get());
    textured->setBlendAdditive(true);
    scene->addChild(textured);
    ParticleSystem* plain = seededFountain(nullptr);
    plain->setPosition(12, 40);
    plain->setScale(0.5f);
    scene->addChild(plain);
    FrameImage first = draw(scene);
    // Drawing must not move the simulation on or use up random numbers, so a second draw gives the
    // same frame.
    EXPECT_EQ(first, draw(scene));
    expectMatchesGolden(first, "particles");
}

// Which of the quarters texture's colours a frame shows: its green, or any red or blue.
struct QuarterColours {
    bool green = false;
    bool other = false;
};

// Scans the whole frame and gathers two independent flags. Yellow counts as other because of its
// red part, and black pixels set neither flag.
QuarterColours quarterColoursIn(const FrameImage& frame) {
    QuarterColours seen;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x) {
            const Color4B pixel = frame.getPixel(x, y);
            // Green of any strength counts, so soft edges over a black background still pass as
            // green.
            seen.green = seen.green || (pixel.g > 0 && pixel.r == 0 && pixel.b == 0);
            seen.other = seen.other || pixel.r > 0 || pixel.b > 0;
        }
    return seen;
}

// A particle of an atlas picture shows that picture, not the whole atlas shrunk.
TEST_F(RenderGoldenTest, ParticlesOfAnAtlasFrameShowOnlyThatFrame) {
    RefPtr<Texture2D> atlas = quartersTexture(16);
    SpriteFrame* green = SpriteFrame::create(atlas.get(), Rect(8, 0, 8, 8));  // the top-right quarter
    struct Case {
        bool wholeTexture;
        bool onlyGreen;
    };
    // The whole-texture case is the control: it must show red or blue, which proves that the check
    // can tell the frame from the full atlas.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.wholeTexture ? "whole texture" : "display frame");
        // A fresh scene per case keeps the first system's particles out of the second frame.
        Scene* frameScene = Scene::create();
        ParticleSystem* system = seededFountain(nullptr);
        system->setStartColor(Color4F(1, 1, 1, 1));
        system->setEndColor(Color4F(1, 1, 1, 1));
        system->setStartSize(16);
        system->setEndSize(16);
        system->setEndSpin(0);
        if (c.wholeTexture)
            system->setTexture(atlas.get());
        else
            system->setDisplayFrame(green);
        frameScene->addChild(system);
        const FrameImage frame = draw(frameScene);
        const QuarterColours seen = quarterColoursIn(frame);
        EXPECT_TRUE(seen.green);
        EXPECT_EQ(!seen.other, c.onlyGreen);
    }
}

TEST_F(RenderGoldenTest, MotionStreakStrip) {
    // The outer rows are fainter than the middle ones, so the golden shows how the picture lies
    // across the strip.
    RefPtr<Texture2D> band = makeTexture(4, 4, [](int, int y) {
        return y == 0 || y == 3 ? Color4B(255, 255, 255, 90) : Color4B(255, 255, 255, 255);
    });
    Node* holder = Node::create();
    // Shifts the whole trail, because the streak's positions below are relative to this node.
    holder->setPosition(4, 4);
    scene->addChild(holder);
    MotionStreak* streak = MotionStreak::create(1.0f, 1, 8, Color3B(255, 120, 0), band.get());
    ASSERT_NE(streak, nullptr);
    holder->addChild(streak);
    for (int i = 0; i <= 12; ++i) {
        float t = static_cast<float>(i) / 12.0f;
        // The square makes the path a curve, so the strip has to bend: halfway, at t = 0.5, the
        // local position is (28, 18).
        streak->setPosition(4 + 48 * t, 8 + 40 * t * t);
        // An update follows each move so that the streak sees every position on the path, not just
        // the last.
        streak->update(1.0f / 15);
    }
    expectMatchesGolden(draw(scene), "motion_streak");
}

// A trail of an atlas picture, turned on the atlas or not, shows only that picture.
TEST_F(RenderGoldenTest, AStreakOfAnAtlasFrameShowsOnlyThatFrame) {
    RefPtr<Texture2D> atlas = quartersTexture(16);
    struct Case {
        const char* name;
        bool rotated;
    };
    for (const Case& c : {Case{"as stored", false}, Case{"turned", true}}) {
        SCOPED_TRACE(c.name);
        // The top-right (green) quarter, 8 x 8 either way.
        SpriteFrame* green =
            SpriteFrame::create(atlas.get(), Rect(8, 0, 8, 8), c.rotated, Vec2(0, 0), Size(8, 8));
        Scene* streakScene = Scene::create();
        // Created with the full atlas and narrowed by setDisplayFrame; a streak that ignored the
        // frame would show the other quarters. The white tint leaves the texture's colours
        // unchanged.
        MotionStreak* streak = MotionStreak::create(1.0f, 1, 12, Color3B(255, 255, 255), atlas.get());
        ASSERT_NE(streak, nullptr);
        streak->setDisplayFrame(green);
        streakScene->addChild(streak);
        for (int i = 0; i <= 12; ++i) {
            // A straight run from x 8 to x 56 in steps of 4.
            streak->setPosition(8 + 4.0f * i, 32);
            streak->update(1.0f / 15);
        }
        const FrameImage frame = draw(streakScene);
        const QuarterColours seen = quarterColoursIn(frame);
        EXPECT_TRUE(seen.green);
        EXPECT_FALSE(seen.other);
    }
}

TEST_F(RenderGoldenTest, TransitionFadeHalfwayThroughEachHalf) {
    Director* director = Director::getInstance();
    Scene* outgoing = Scene::create();
    outgoing->addChild(LayerColor::create(Color4B(200, 40, 40, 255)));
    director->runWithScene(outgoing);
    // A frame of zero length lets the outgoing scene start without any time passing.
    director->mainLoop(0);
    Scene* incoming = Scene::create();
    incoming->addChild(LayerColor::create(Color4B(40, 40, 200, 255)));
    director->replaceScene(TransitionFade::create(1.0f, incoming, Color3B(255, 255, 255)));
    director->mainLoop(0);  // the switch to the transition
    // Each half of the one second fade lasts 0.5 seconds, so 0.25 is the middle of the first half,
    // with the outgoing scene partly covered by white.
    director->mainLoop(0.25f);
    FrameImage fadingOut = renderer.renderRunningScene();
    // Brings the total to 0.75 seconds, the middle of the second half, where the incoming scene
    // appears.
    director->mainLoop(0.5f);
    FrameImage fadingIn = renderer.renderRunningScene();
    // Both moments go side by side into one golden, the fade-out on the left and the fade-in on
    // the right.
    FrameImage both(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            both.setPixel(x, y, fadingOut.getPixel(x, y));
            both.setPixel(64 + x, y, fadingIn.getPixel(x, y));
        }
    expectMatchesGolden(both, "transition_fade");
}

TEST_F(RenderGoldenTest, ShowAllLeavesBarsOutsideTheDesignArea) {
    // The scale is the smaller of 64 / 32 = 2 and 64 / 48 = 1.33, so the design fills the height
    // and takes about 42.7 pixels of the width, leaving a bar of about 10.7 at each side.
    useFrame(64, 64, 32, 48, ResolutionPolicy::ShowAll, 1);
    Scene* tall = Scene::create();
    tall->addChild(LayerColor::create(Color4B(250, 250, 250, 255)));
    LayerColor* spill = LayerColor::create(Color4B(255, 0, 0, 255), 80, 8);  // wider than the design
    // Spans -20 to 60 against a design width of 32, so it would reach into both bars if nothing
    // held it back.
    spill->setPosition(-20, 20);
    tall->addChild(spill);
    expectMatchesGolden(draw(tall), "show_all");
}

}  // namespace
}  // namespace g2d
