// Frames drawn in bands of rows by several threads are the frames one thread draws.
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/platform/engine/render/RenderFixture.h"

namespace g2d {
namespace {

using testing::makeTexture;

// Compares the renderer with itself instead of with a golden: the one-thread frame is the
// reference for the four-thread one.
class RenderThreadsTest : public testing::RenderFixture {
  protected:
    // Replaces the base SetUp, whose only work is its own useFrame call; the inherited TearDown
    // still clears the shared state.
    void SetUp() override { useFrame(160, 200, 160, 200, ResolutionPolicy::ExactFit, 1); }

    void expectSameOnOneAndFourThreads(Scene* scene) {
        renderer.setThreads(1);
        FrameImage single = draw(scene);
        renderer.setThreads(4);
        // Confirms that four threads are really in force; otherwise the comparison could pass with
        // two single-threaded frames.
        ASSERT_EQ(renderer.getThreads(), 4);
        FrameImage banded = draw(scene);
        EXPECT_EQ(banded.countDifferingPixels(single), 0u);
        // Two blank frames would also be equal. The size has to match the one in SetUp, or this
        // check would pass for a blank frame too.
        EXPECT_NE(single, FrameImage(160, 200)) << "the scene drew nothing";
    }
};

TEST_F(RenderThreadsTest, SpritesLabelsParticlesAndClipsDrawTheSameOnFourThreads) {
    // The factors stay within a byte: 23 * 10 = 230, 31 * 8 = 248 and 200 + 31 = 231. The three
    // leftmost columns are fully transparent.
    RefPtr<Texture2D> card = makeTexture(24, 32, [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 8), 90,
                       static_cast<uint8_t>(x < 3 ? 0 : 200 + y));
    });
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 40, 70, 255)));
    // Six sprites to a row and four rows, from (10, 20) to (150, 155), with mixed angles, sizes
    // and opacities.
    for (int i = 0; i < 24; ++i) {
        Sprite* sprite = Sprite::createWithTexture(card.get());
        sprite->setPosition(10.0f + static_cast<float>(i % 6) * 28, 20.0f + static_cast<float>(i / 6) * 45);
        sprite->setRotation(static_cast<float>(i * 17));
        sprite->setScale(0.6f + static_cast<float>(i % 4) * 0.3f);
        sprite->setOpacity(static_cast<uint8_t>(120 + i * 5));
        scene->addChild(sprite);
    }
    ClippingNode* clip = ClippingNode::create(Rect(20, 30, 100, 60));
    scene->addChild(clip);
    // Odd labels go into the clipping node and even ones straight into the scene. The last one is
    // centred at y 90, on the clip's top edge, so the clip cuts through its text.
    for (int i = 0; i < 6; ++i) {
        LabelTTF* label = LabelTTF::create("Band " + std::to_string(i), G2D_DEFAULT_FONT, 14);
        label->setPosition(70, 30.0f + static_cast<float>(i) * 12);
        (i % 2 ? static_cast<Node*>(clip) : scene)->addChild(label);
    }
    ParticleSystem* sparks = ParticleSystemQuad::createWithTotalParticles(80);
    sparks->setRandomSeed(5);
    sparks->setEmissionRate(100);
    sparks->setLife(1);
    sparks->setAngleVar(180);
    sparks->setSpeed(60);
    sparks->setStartSize(10);
    sparks->setPosition(80, 100);
    sparks->setTexture(card.get());
    sparks->setBlendAdditive(true);
    // The simulation runs before either draw, so both frames show the same particles.
    for (int i = 0; i < 40; ++i) sparks->update(1.0f / 60);
    scene->addChild(sparks);
    expectSameOnOneAndFourThreads(scene);
}

// More font sizes than the glyph cache keeps faces for: it starts afresh in the middle of the
// frame, while glyphs of the earlier labels still wait in the bands to be drawn.
TEST_F(RenderThreadsTest, GlyphsDroppedFromTheCacheMidFrameStillDrawFromTheBands) {
    Scene* scene = Scene::create();
    // Taken from the cache's own limit, so the test still exceeds it by 8 if that limit changes.
    const int sizes = static_cast<int>(GlyphCache::kMaxFaces) + 8;
    for (int i = 0; i < sizes; ++i) {
        // Each label has a size of its own, 6, 7, 8 and so on, so no two can share a face.
        LabelTTF* label = LabelTTF::create("Wg", G2D_DEFAULT_FONT, static_cast<float>(6 + i));
        label->setPosition(static_cast<float>(10 + (i % 8) * 18), static_cast<float>(10 + (i / 8) * 40));
        scene->addChild(label);
    }
    expectSameOnOneAndFourThreads(scene);
}

}  // namespace
}  // namespace g2d
