// A recorded frame drawn later is the frame drawn at the time, whatever the tree and the caches
// have done meanwhile.
#include <vector>

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/render/DrawContext.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/platform/engine/render/RenderFixture.h"

namespace g2d {
namespace {

using testing::makeTexture;

// Draws pixels of its own that it shares with nobody, as a node of the game might.
class OwnPixelsNode : public Node {
  public:
    TiledPixels pixels = TiledPixels::fromRows(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));

    void draw(DrawContext& context) override {
        const TexelSource source = TexelSource::of(pixels);
        TexelMapping mapping;
        mapping.perS = Vec2(8, 0);
        mapping.perT = Vec2(0, 8);
        mapping.clampBox = Rect(0, 0, 8, 8);
        context.drawTexturedRect(Rect(0, 0, 8, 8), source, mapping, Color4F(1, 1, 1, 1));
    }
};

class RecordedFrameTest : public testing::RenderFixture {
  protected:
    void SetUp() override { useFrame(120, 160, 120, 160, ResolutionPolicy::ExactFit, 1); }

    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop(0);
        return scene;
    }
};

TEST_F(RecordedFrameTest, DrawsTheTreeAsItWasAfterItsPicturesAndGlyphsWent) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(20, 60, 90, 255)));
    Sprite* sprite = nullptr;
    {
        RefPtr<Texture2D> picture = makeTexture(30, 40, [](int x, int y) {
            return Color4B(static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 6), 120, 230);
        });
        sprite = Sprite::createWithTexture(picture.get());
    }
    sprite->setPosition(50, 70);
    sprite->setRotation(20);
    scene->addChild(sprite);
    LabelTTF* label = LabelTTF::create("Recorded", G2D_DEFAULT_FONT, 16);
    label->setPosition(60, 120);
    scene->addChild(label);

    const FrameImage drawn = renderer.renderRunningScene();
    const DrawList recorded = renderer.recordRunningScene();
    // The sprite held the only reference to its texture; the glyphs go with the cache.
    scene->removeAllChildrenWithCleanup(true);
    AutoreleasePool::getInstance().clear();
    renderer.getGlyphCache().clear();
    renderer.getGlyphCache().releaseRetired();

    EXPECT_EQ(renderer.draw(recorded).countDifferingPixels(drawn), 0u);
    EXPECT_NE(drawn, FrameImage(120, 160)) << "the scene drew nothing";
    EXPECT_NE(renderer.renderRunningScene(), drawn);
}

TEST_F(RecordedFrameTest, PixelsNobodySharesAreDrawnWhenRecorded) {
    Scene* scene = runScene();
    auto* node = new OwnPixelsNode();
    node->autorelease();
    node->setPosition(10, 10);
    scene->addChild(node);
    const FrameImage drawn = renderer.renderRunningScene();
    const DrawList recorded = renderer.recordRunningScene();
    node->pixels = TiledPixels::fromRows(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0));
    EXPECT_EQ(renderer.draw(recorded).countDifferingPixels(drawn), 0u);
}

}  // namespace
}  // namespace g2d
