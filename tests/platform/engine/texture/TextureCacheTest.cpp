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
    std::string corrupt = folder.write("corrupt.png", "\x89PNG\r\n\x1a\nrubbish");
    EXPECT_EQ(TextureCache::getInstance()->addImage(corrupt), nullptr);
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    Texture2D* held = TextureCache::getInstance()->addImage(testing::writeSolidPng(folder, "held.png", 1, 1));
    TextureCache::getInstance()->addImage(testing::writeSolidPng(folder, "loose.png", 1, 1));
    held->retain();
    TextureCache::getInstance()->removeUnusedTextures();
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
    EXPECT_EQ(full->getPixel(1, 0), Color4B(128, 128, 128, 128));
    full->release();

    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    Texture2D* reduced = TextureCache::getInstance()->addImage(image, "reduced");
    EXPECT_EQ(reduced->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
    // 200 -> 12 * 17, 100 -> 6 * 17, 37 -> 2 * 17; 128 -> 8 * 17
    EXPECT_EQ(reduced->getPixel(0, 0), Color4B(204, 102, 34, 255));
    EXPECT_EQ(reduced->getPixel(1, 0), Color4B(136, 136, 136, 136));
}

}  // namespace
}  // namespace g2d

namespace g2d {
namespace {

std::tuple<int, int, int> firstPixel(Texture2D* texture) {
    const Color4B pixel = texture ? texture->getPixel(0, 0) : Color4B(0, 0, 0, 0);
    return {pixel.r, pixel.g, pixel.b};
}

TEST_F(TextureCacheTest, PreloadedPictureIsTakenByTheNextLoad) {
    std::string path = testing::writeSolidPng(folder, "big.png", 4, 4, 10, 20, 30);
    TextureCache* cache = TextureCache::getInstance();
    cache->preloadImage(path);
    EXPECT_TRUE(cache->getPreloader().isPending(path));
    Texture2D* texture = cache->addImage(path);
    EXPECT_EQ(firstPixel(texture), std::make_tuple(10, 20, 30));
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
    Texture2D* texture = cache->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(firstPixel(texture), std::make_tuple(0, 200, 0));
}

TEST_F(TextureCacheTest, PreloadsAreBoundedAndDroppedWhenNoScreenTakesThem) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> paths;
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
