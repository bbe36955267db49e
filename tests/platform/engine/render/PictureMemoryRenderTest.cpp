// What the texture cache does to bound its memory never changes what is drawn.
#include "platform/engine/sprite/Sprite.h"
#include "tests/platform/engine/render/RenderFixture.h"
#include "tests/platform/engine/sprite/AtlasFixture.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

// Draws a sprite, takes it off the screen, makes the cache act, then draws the same picture again
// and compares.
class PictureMemoryRenderTest : public testing::RenderFixture {
  protected:
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // A frame of zero length gets the scene going without moving time on.
        Director::getInstance()->mainLoop(0);
        return scene;
    }
    Sprite* show(Scene* scene, Sprite* sprite) {
        // Every sprite goes to the same spot, so frames can be compared and pixel (32, 32) lies
        // inside the picture.
        sprite->setPosition(32, 32);
        scene->addChild(sprite);
        return sprite;
    }
    void dropFromScreen(Sprite* sprite) {
        sprite->removeFromParentAndCleanup(true);
        // The pool may still hold the sprite, and through it the texture. Until it is emptied the
        // cache cannot count the texture as unused. The sprite pointer must not be used after
        // this.
        AutoreleasePool::getInstance().clear();
    }
    // A new renderer for each frame, so nothing an earlier one kept can stand in for the texture.
    FrameImage render() { return SceneRenderer().renderRunningScene(); }

    testing::TempFolder folder;
};

TEST_F(PictureMemoryRenderTest, AnAtlasWhosePixelsWereLetGoDrawsAsBefore) {
    // Two colours side by side, so a picture read back wrongly (or not at all) shows.
    std::vector<uint8_t> rgba;
    // Blue rises by 15 a row, so rows in the wrong order would show as well as swapped halves.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            rgba.insert(rgba.end(), {uint8_t(x < 16 ? 250 : 10), 90, uint8_t(y * 15), 200});
    std::vector<uint8_t> png = testing::encodePng(32, 16, rgba);
    folder.write("atlas.png", std::string(png.begin(), png.end()));
    const std::string frames =
        testing::format2Frame("left.png", "{{0,0},{16,16}}", "{0,0}", false, "{16,16}") +
        testing::format2Frame("right.png", "{{16,0},{16,16}}", "{0,0}", false, "{16,16}");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        folder.write("atlas.plist", testing::atlasPlist(frames, testing::metadata(2, "atlas.png")))));
    Scene* scene = runScene();
    Sprite* sprite = show(scene, Sprite::createWithSpriteFrameName("right.png"));
    const FrameImage before = render();
    // Read again after the sprite has gone, so the test relies on the texture object outliving its
    // pixels.
    Texture2D* atlas = sprite->getTexture();

    dropFromScreen(sprite);
    // With a budget of 0 the cache has no room to keep the pixels of an unused texture.
    TextureCache::getInstance()->setBudgetBytes(0);
    TextureCache::getInstance()->removeUnusedTextures();
    TextureCache::getInstance()->removeUnusedTextures();
    ASSERT_TRUE(atlas->isUnloaded());

    show(scene, Sprite::createWithSpriteFrameName("right.png"));
    const FrameImage after = render();
    EXPECT_EQ(before.countDifferingPixels(after), 0u);
    // Red 10 at alpha 200 comes to about 8, while the left half's 250 would come to about 196.
    EXPECT_LT(after.getPixel(32, 32).r, 20);  // the right half's dim red, not the left half's
}

TEST_F(PictureMemoryRenderTest, APictureAResourceUpdateReplacedIsDrawnNew) {
    const std::string path = testing::writeSolidPng(folder, "banner.png", 8, 8, 200, 0, 0);
    Scene* scene = runScene();
    Sprite* old = show(scene, Sprite::create(path));
    EXPECT_EQ(render().getPixel(32, 32), Color4B(200, 0, 0, 255));
    dropFromScreen(old);
    TextureCache::getInstance()->removeUnusedTextures();  // within the budget: the old one stays filed

    // Same path, but one row taller, so the new file differs in its size as well as its colour. A
    // lookup by path alone would still show the red one.
    testing::writeSolidPng(folder, "banner.png", 8, 9, 0, 0, 200);
    show(scene, Sprite::create(path));
    EXPECT_EQ(render().getPixel(32, 32), Color4B(0, 0, 200, 255));
}

}  // namespace
}  // namespace g2d
