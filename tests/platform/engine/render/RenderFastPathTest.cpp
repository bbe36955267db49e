// The quick span loops against the general ones: many seeded sprites, every way they can be placed
// and coloured, must come out byte for byte the same.
#include <random>

#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "tests/platform/engine/render/RenderFixture.h"

namespace g2d {
namespace {

using testing::makeTexture;

// Seeded draws from the generator's raw output, so every standard library gives the same scenes.
class Draws {
  public:
    explicit Draws(uint32_t seed) : engine_(seed) {}
    float between(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(engine_() % 1000001) / 1000000.0f;
    }
    int below(int n) { return static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    uint8_t byte() { return static_cast<uint8_t>(below(256)); }

  private:
    std::mt19937 engine_;
};

// Opaque, translucent and clear texels, flat patches (equal neighbours) and busy ones.
RefPtr<Texture2D> patternedTexture(bool smooth) {
    RefPtr<Texture2D> texture = makeTexture(40, 28, [](int x, int y) {
        if (x < 3 || y < 2) return Color4B(0, 0, 0, 0);
        if (x < 14 && y < 12) return Color4B(220, 60, 30, 255);
        if (x < 24 && y < 12) return Color4B(40, 200, 90, 120);
        uint8_t alpha = (x + y) % 5 == 0           ? 0
                        : (x * 7 + y * 3) % 3 == 0 ? 255
                        : (x * y) % 4 == 0         ? 254
                                                   : static_cast<uint8_t>(x * 6);
        return Color4B(static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 9), static_cast<uint8_t>(x * y),
                       alpha);
    });
    if (!smooth) texture->setAliasTexParameters();
    return texture;
}

const BlendFunc kBlends[] = {BlendFunc::premultiplied(),
                             BlendFunc::normal(),
                             BlendFunc::additive(),
                             {BlendFactor::DstColor, BlendFactor::Zero}};

// A sprite showing a random part of the texture (turned on the atlas or not, trimmed with an
// offset), with a random place, scale, turn, tint, opacity, blend and flips.
Sprite* randomSprite(Draws& draws, Texture2D* texture) {
    Sprite* sprite = nullptr;
    if (draws.chance(30)) {
        sprite = Sprite::createWithTexture(texture);
    } else {
        float x = std::floor(draws.between(0, 20)), y = std::floor(draws.between(0, 12));
        float w = std::floor(draws.between(3, 20)), h = std::floor(draws.between(3, 16));
        bool turned = draws.chance(25);
        Vec2 offset(std::floor(draws.between(-3, 3)), std::floor(draws.between(-3, 3)));
        Size original(w + std::floor(draws.between(0, 6)), h + std::floor(draws.between(0, 6)));
        if (turned) std::swap(w, h);  // a turned frame covers height x width on the texture
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(x, y, turned ? h : w, turned ? w : h), turned,
                                                 offset, original);
        sprite = Sprite::createWithSpriteFrame(frame);
    }
    sprite->setPosition(std::round(draws.between(-10, 106)) + (draws.chance(50) ? 0 : draws.between(0, 1)),
                        std::round(draws.between(-10, 106)) + (draws.chance(50) ? 0 : draws.between(0, 1)));
    if (draws.chance(50)) sprite->setScale(draws.between(0.3f, 2.5f));
    if (draws.chance(20)) sprite->setScaleX(-draws.between(0.5f, 1.5f));
    int turn = draws.below(3);
    if (turn == 1) sprite->setRotation(static_cast<float>(90 * draws.below(4)));
    if (turn == 2) sprite->setRotation(draws.between(0, 360));
    if (draws.chance(50)) sprite->setColor(Color3B(draws.byte(), draws.byte(), draws.byte()));
    if (draws.chance(50)) sprite->setOpacity(draws.byte());
    sprite->setBlendFunc(kBlends[draws.below(4)]);
    sprite->setFlipX(draws.chance(30));
    sprite->setFlipY(draws.chance(30));
    return sprite;
}

class RenderFastPathTest : public testing::RenderFixture {
  protected:
    void SetUp() override { useFrame(96, 96, 96, 96, ResolutionPolicy::ExactFit, 1); }

    // The quick loops at their widest and at the width every processor has.
    void expectSameBothWays(Scene* scene, int round) {
        renderer.setRasterPaths(RasterPaths::General);
        FrameImage general = draw(scene);
        for (RasterPaths quick : {RasterPaths::Fast, RasterPaths::Narrow}) {
            renderer.setRasterPaths(quick);
            EXPECT_EQ(draw(scene).countDifferingPixels(general), 0u)
                << "round " << round << (quick == RasterPaths::Fast ? ", widest lanes" : ", narrow lanes");
        }
    }
};

TEST_F(RenderFastPathTest, SeededSpritesDrawTheSameBytesAsTheGeneralLoops) {
    RefPtr<Texture2D> smooth = patternedTexture(true);
    RefPtr<Texture2D> crisp = patternedTexture(false);
    Draws draws(20241227);
    constexpr int kRounds = 40, kSpritesPerRound = 10;  // 400 sprites
    for (int round = 0; round < kRounds; ++round) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(draws.byte(), draws.byte(), draws.byte(), draws.byte())));
        for (int i = 0; i < kSpritesPerRound; ++i)
            scene->addChild(randomSprite(draws, draws.chance(70) ? smooth.get() : crisp.get()));
        expectSameBothWays(scene, round);
    }
}

TEST_F(RenderFastPathTest, TranslucentFlatLayersDrawTheSameBytesAsTheGeneralLoops) {
    Draws draws(7);
    Scene* scene = Scene::create();
    for (int i = 0; i < 30; ++i) {
        LayerColor* layer =
            LayerColor::create(Color4B(draws.byte(), draws.byte(), draws.byte(), draws.byte()),
                               draws.between(1, 90), draws.between(1, 90));
        layer->setPosition(draws.between(-20, 90), draws.between(-20, 90));
        layer->setBlendFunc(kBlends[draws.below(3)]);
        scene->addChild(layer);
    }
    expectSameBothWays(scene, 0);
}

}  // namespace
}  // namespace g2d
