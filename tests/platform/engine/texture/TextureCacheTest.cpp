/*
 * Checks how the texture cache shares, reloads and drops pictures, using small PNGs written to a
 * temporary folder. addImage hands out a loaded texture, takes a picture decoded ahead by the
 * preloader or reads the file, while removeUnusedTextures stands for a screen switch and trims
 * what exceeds the budget. Reference counts decide what may go: the cache owns one reference and a
 * holder adds its own with retain. The cache and the default pixel format are shared state, so
 * TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink points into this fixture, so TearDown has to take it away before the fixture is
        // destroyed.
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        TextureCache::purge();
        Texture2D::resetDefaults();
        resetLogSink();
    }
    testing::TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(TextureCacheTest, SameFileGivesSameTextureAndMissingFileGivesNull) {
    std::string path = testing::writeSolidPng(folder, "a.png", 3, 5);
    Texture2D* first = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage(path), first);
    EXPECT_EQ(TextureCache::getInstance()->textureForKey(path), first);
    EXPECT_EQ(first->getPixelsWide(), 3);
    EXPECT_EQ(first->getPixelsHigh(), 5);

    EXPECT_EQ(TextureCache::getInstance()->addImage(folder.file("missing.png")), nullptr);
    // A correct PNG signature followed by junk gets past a check of the first bytes and fails in
    // the decoding itself.
    std::string corrupt = folder.write("corrupt.png", "\x89PNG\r\n\x1a\nrubbish");
    EXPECT_EQ(TextureCache::getInstance()->addImage(corrupt), nullptr);
    // One line for each of the two failed loads; neither leaves an entry in the cache.
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveAllUnusedKeepsTexturesSomeoneHolds) {
    Texture2D* held = TextureCache::getInstance()->addImage(testing::writeSolidPng(folder, "held.png", 1, 1));
    TextureCache::getInstance()->addImage(testing::writeSolidPng(folder, "loose.png", 1, 1));
    // addImage gives a borrowed pointer. retain raises the count to 2, so when the cache lets go
    // of its reference 1 is left and the texture stays usable until the release below.
    held->retain();
    TextureCache::getInstance()->removeAllUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
    EXPECT_EQ(TextureCache::getInstance()->textureForKey(folder.file("held.png")), held);
    TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
}

TEST_F(TextureCacheTest, PremultipliesAndQuantisesTo4444) {
    std::vector<uint8_t> rgba = {200, 100, 37, 255, 255, 255, 255, 128};
    std::vector<uint8_t> png = testing::encodePng(2, 1, rgba);
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));

    Texture2D* full = Texture2D::createWithImage(image, Texture2D::PixelFormat::RGBA8888);
    EXPECT_EQ(full->getPixel(0, 0), Color4B(200, 100, 37, 255));
    // (255 * 128 + 127) / 255 = 128, so premultiplying scales white down to its alpha.
    EXPECT_EQ(full->getPixel(1, 0), Color4B(128, 128, 128, 128));
    full->release();

    // Every channel value under every alpha, against the rounding every texture has always had.
    std::vector<uint8_t> every;
    // These are 256 x 256 pixels. c, 255 - c and c ^ 0x5a each run through all 256 values, so the
    // three channels meet each alpha with different numbers.
    for (int c = 0; c < 256; ++c)
        for (int a = 0; a < 256; ++a)
            every.insert(every.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c ^ 0x5a), uint8_t(a)});
    // Adding 127 before the division rounds to the nearest value: 3 at alpha 128 gives (384 + 127)
    // / 255 = 2, where plain division gives 1. Alpha stays as it is, since k stops before it.
    std::vector<uint8_t> expected = every;
    for (size_t i = 0; i < expected.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            expected[i + k] = uint8_t((expected[i + k] * expected[i + 3] + 127) / 255);
    Texture2D::premultiply(every);
    EXPECT_EQ(every, expected);

    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    // The cache owns this texture under its key, so unlike full it is not released here.
    Texture2D* reduced = TextureCache::getInstance()->addImage(image, "reduced");
    EXPECT_EQ(reduced->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
    // 200 -> 12 * 17, 100 -> 6 * 17, 37 -> 2 * 17; 128 -> 8 * 17
    EXPECT_EQ(reduced->getPixel(0, 0), Color4B(204, 102, 34, 255));
    EXPECT_EQ(reduced->getPixel(1, 0), Color4B(136, 136, 136, 136));
}

TEST_F(TextureCacheTest, APictureAskedForInAnotherFormatIsReadInThatFormat) {
    // What a screen draws must not depend on whether another screen read the file first.
    std::string path = testing::writeSolidPng(folder, "unit.png", 2, 2, 200, 100, 37);
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* full = cache->addImage(path);
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    // The path is already loaded, but in the other format, so the cache reads it again instead of
    // returning full.
    Texture2D* reduced = cache->addImage(path);
    ASSERT_NE(reduced, nullptr);
    EXPECT_NE(reduced, full);
    EXPECT_EQ(reduced->getPixel(0, 0), Color4B(204, 102, 34, 255));
    EXPECT_EQ(cache->addImage(path), reduced);
    EXPECT_EQ(cache->textureForKey(path), reduced);
    // Switching back finds the first texture still filed, so the reduced copy did not push out the
    // full one.
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
    EXPECT_EQ(cache->addImage(path), full);
    EXPECT_EQ(full->getPixel(0, 0), Color4B(200, 100, 37, 255));
}

}  // namespace
}  // namespace g2d

namespace g2d {
namespace {

std::tuple<int, int, int> firstPixel(Texture2D* texture) {
    // A null texture reads as black, so a failed load shows up as a wrong colour instead of a
    // crash.
    const Color4B pixel = texture ? texture->getPixel(0, 0) : Color4B(0, 0, 0, 0);
    return {pixel.r, pixel.g, pixel.b};
}

TEST_F(TextureCacheTest, PreloadedPictureIsTakenByTheNextLoad) {
    // Half transparent, so the worker's premultiplying shows: it must match the texture's own.
    std::string path = testing::writeSolidPng(folder, "big.png", 4, 4, 10, 20, 30, 128);
    // The same pixels under a path that is not preloaded, so addImage decodes this one itself and
    // gives the pixels to compare with.
    std::string twin = testing::writeSolidPng(folder, "twin.png", 4, 4, 10, 20, 30, 128);
    TextureCache* cache = TextureCache::getInstance();
    cache->preloadImage(path);
    // A request stays pending until a load takes it, whether or not the worker has finished
    // decoding.
    EXPECT_TRUE(cache->getPreloader().isPending(path));
    Texture2D* texture = cache->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixels(), cache->addImage(twin)->getPixels());
    // Red, for instance, is (10 * 128 + 127) / 255 = 5. Premultiplying it twice would give 2.
    EXPECT_EQ(texture->getPixel(0, 0), Color4B(5, 10, 15, 128));
    EXPECT_EQ(cache->getPreloader().pendingCount(), 0u);
    // Already loaded: nothing to decode ahead.
    cache->preloadImage(path);
    EXPECT_EQ(cache->getPreloader().pendingCount(), 0u);
}

TEST_F(TextureCacheTest, PictureReplacedAfterItsPreloadIsDecodedAsItNowIs) {
    std::string path = testing::writeSolidPng(folder, "updated.png", 4, 4, 200, 0, 0);
    TextureCache* cache = TextureCache::getInstance();
    cache->preloadImage(path);
    // A resource update writes a new picture (of another size, so the stamp differs whatever the
    // file clock's resolution) before the screen that wanted it opens.
    testing::writeSolidPng(folder, "updated.png", 5, 4, 0, 200, 0);
    // Taking the preloaded picture would give a red one 4 pixels wide, so 5 and green prove a
    // fresh read.
    Texture2D* texture = cache->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(firstPixel(texture), std::make_tuple(0, 200, 0));
}

TEST_F(TextureCacheTest, PreloadsAreBoundedAndDroppedWhenNoScreenTakesThem) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> paths;
    // The <= makes one request more than the limit. That last one is turned down, and the earlier
    // ones are not pushed out for it.
    for (size_t i = 0; i <= PicturePreloader::kMaxPictures; ++i) {
        paths.push_back(testing::writeSolidPng(folder, "p" + std::to_string(i) + ".png", 2, 2));
        cache->preloadImage(paths.back());
    }
    EXPECT_EQ(cache->getPreloader().pendingCount(), PicturePreloader::kMaxPictures);
    EXPECT_FALSE(cache->getPreloader().isPending(paths.back()));
    // Asked for by one screen for the next: kept through one switch, gone after the second.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getPreloader().pendingCount(), PicturePreloader::kMaxPictures);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getPreloader().pendingCount(), 0u);
    // A missing or broken file preloads nothing usable; the load then fails as it would have.
    cache->preloadImage(folder.file("missing.png"));
    EXPECT_EQ(cache->addImage(folder.file("missing.png")), nullptr);
}

}  // namespace
}  // namespace g2d

namespace g2d {
namespace {

// What a 4x4 picture takes held: one tile and the one place it fills.
constexpr size_t kFourByFour = TiledPixels::kTileBytes + sizeof(uint32_t);

// Works with pictures that take the same amount of memory, so budgets can be given in whole
// pictures. The base fixture cleans up the cache.
class TextureBudgetTest : public TextureCacheTest {
  protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
    // Different red values let a test tell which file a pixel came from.
    std::string picture(const std::string& name, uint8_t red = 255) {
        return testing::writeSolidPng(folder, name, 4, 4, red, 0, 0);
    }
    bool filed(const std::string& name) { return cache()->textureForKey(folder.file(name)) != nullptr; }
};

TEST_F(TextureBudgetTest, WithinTheBudgetAPictureOutlivesItsScreenAndIsNotDecodedAgain) {
    Texture2D* first = cache()->addImage(picture("kept.png"));
    // Nobody but the cache holds the texture. Two switches would drop an unused preload, but a
    // loaded texture stays as long as it fits the budget.
    cache()->removeUnusedTextures();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->addImage(folder.file("kept.png")), first);
    EXPECT_EQ(cache()->getTotalBytes(), kFourByFour);
}

TEST_F(TextureBudgetTest, PastTheBudgetLeastRecentlyUsedUnheldPicturesGoFirst) {
    cache()->setBudgetBytes(3 * kFourByFour);
    Texture2D* held = cache()->addImage(picture("held.png"));
    held->retain();
    cache()->addImage(picture("old.png"));
    cache()->addImage(picture("touched.png"));
    // Asking again counts as a use. After both repeats the order from the oldest is old, held,
    // touched, and loading a fourth picture pushes out old.png to get back to three.
    cache()->addImage(folder.file("held.png"));
    cache()->addImage(folder.file("touched.png"));  // old.png is now the least recently used
    cache()->addImage(picture("new.png"));
    EXPECT_FALSE(filed("old.png"));
    EXPECT_TRUE(filed("touched.png"));
    EXPECT_TRUE(filed("new.png"));
    EXPECT_LE(cache()->getTotalBytes(), cache()->getBudgetBytes());

    // Held pictures stay whatever the budget; the cache then runs over it rather than drop them.
    cache()->setBudgetBytes(0);
    // The budget of 0 has no room for touched.png and new.png, which nobody holds, so this one
    // call drops both.
    cache()->removeUnusedTextures();
    EXPECT_TRUE(filed("held.png"));
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    // The pixels stay as well: no source has told the cache that the extra reference belongs to
    // another cache.
    EXPECT_EQ(held->getPixelBytes(), kFourByFour);
    held->release();
}

TEST_F(TextureBudgetTest, PixelsOnlyAnotherCacheHoldsAreLetGoAndReadAgainWhenLookedAt) {
    // One reference on the atlas belongs to "another cache" (a frame nobody shows), one to a sprite.
    Texture2D* idleAtlas = cache()->addImage(picture("idle_atlas.png", 40));
    Texture2D* shownAtlas = cache()->addImage(picture("shown_atlas.png", 80));
    idleAtlas->retain();
    shownAtlas->retain();
    shownAtlas->retain();
    // idleAtlas now has 2 references and shownAtlas 3. Less the cache's own and the one declared
    // here, 0 and 1 are left, and that remainder decides whose pixels may go.
    cache()->setCachedHoldsSource([&] { return TextureCache::CachedHolds{{idleAtlas, 1}, {shownAtlas, 1}}; });
    cache()->setBudgetBytes(kFourByFour);

    // Asked for while the screen before came: kept through the first switch for the screen coming.
    cache()->removeUnusedTextures();
    EXPECT_FALSE(idleAtlas->isUnloaded());
    cache()->removeUnusedTextures();
    // Two pictures stood against a budget of one. Just the pixels go; the texture object stays
    // valid for whoever still points to it.
    EXPECT_TRUE(idleAtlas->isUnloaded());
    EXPECT_EQ(idleAtlas->getPixelBytes(), 0u);
    EXPECT_FALSE(shownAtlas->isUnloaded());
    EXPECT_EQ(cache()->getTotalBytes(), kFourByFour);

    // Drawn again: the same pixels as before, read from the file.
    EXPECT_EQ(idleAtlas->getPixel(3, 3), Color4B(40, 0, 0, 255));
    // Looking at one pixel loaded the data again, so its bytes count once more.
    EXPECT_EQ(idleAtlas->getPixelBytes(), kFourByFour);
    EXPECT_EQ(cache()->addImage(folder.file("idle_atlas.png")), idleAtlas);

    // The source captures local variables by reference, so it must be gone before they are; the
    // purge in TearDown comes later.
    cache()->setCachedHoldsSource(nullptr);
    idleAtlas->release();
    shownAtlas->release();
    shownAtlas->release();
}

TEST_F(TextureBudgetTest, APictureReplacedOnDiskIsReadAnewWhileTheOldOneStaysWithItsHolders) {
    const std::string path = picture("updated.png", 200);
    Texture2D* before = cache()->addImage(path);
    // Keeps the old texture alive after the cache has filed another one under the same path.
    before->retain();
    cache()->removeUnusedTextures();
    // A resource update writes the new picture (another size, so the stamp differs on any clock).
    testing::writeSolidPng(folder, "updated.png", 5, 4, 0, 0, 200);
    Texture2D* after = cache()->addImage(path);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after, before);
    EXPECT_EQ(after->getPixel(0, 0), Color4B(0, 0, 200, 255));
    // The old texture is not refreshed in place: its holders keep the red pixels, while a new
    // lookup gives the blue ones.
    EXPECT_EQ(before->getPixel(0, 0), Color4B(200, 0, 0, 255));
    EXPECT_EQ(cache()->textureForKey(path), after);
    before->release();
}

TEST_F(TextureBudgetTest, ALetGoPictureWhoseFileChangedSizeDrawsAsNothing) {
    Texture2D* atlas = cache()->addImage(picture("atlas.png"));
    atlas->retain();
    cache()->setCachedHoldsSource([&] { return TextureCache::CachedHolds{{atlas, 1}}; });
    // With no room at all and its second reference declared as another cache's, the atlas loses
    // its pixels after two switches, the first of which spares what was just asked for.
    cache()->setBudgetBytes(0);
    cache()->removeUnusedTextures();
    cache()->removeUnusedTextures();
    ASSERT_TRUE(atlas->isUnloaded());
    // The texture was made as 4 x 4 and the file is now 8 x 4, so its pixels no longer fit the
    // size the texture has.
    testing::writeSolidPng(folder, "atlas.png", 8, 4);
    EXPECT_TRUE(atlas->getPixels().empty());
    EXPECT_EQ(atlas->getPixel(0, 0), Color4B(0, 0, 0, 0));
    // The pixels were asked for twice but one line was logged, so a failed read is not reported
    // again at each look.
    EXPECT_EQ(logged.size(), 1u);
    cache()->setCachedHoldsSource(nullptr);
    atlas->release();
}

}  // namespace
}  // namespace g2d
