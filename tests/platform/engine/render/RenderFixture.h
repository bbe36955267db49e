/*
 * Supplies golden-image tests with small textures made in memory, a renderer and a pixel
 * comparison. A test builds its textures with makeTexture or quartersTexture, hangs nodes on a
 * scene, turns the scene into a FrameImage with draw() and hands that to expectMatchesGolden.
 * Frame size, design size and content scale live in the shared Director, so useFrame has to run
 * before the nodes that depend on them are made. TearDown empties the shared caches, the Director
 * and the autorelease pool, so the next test starts without this one's state.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/label/FontCache.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/PngFile.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d::testing {

// A texture made in memory, one colour per pixel (straight alpha, as a picture file has it).
inline RefPtr<Texture2D> makeTexture(int width, int height, const std::function<Color4B(int, int)>& colorAt) {
    FrameImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, colorAt(x, y));
    // Encoding to PNG and decoding again sends the pixels through the same loading path as a
    // picture file.
    std::vector<uint8_t> png = PngFile::encode(picture);
    Image image;
    // A failed decode gives an empty pointer, so callers that go on to use get() would pass null.
    if (!image.initWithImageData(png.data(), png.size())) return {};
    Texture2D* texture = Texture2D::createWithImage(image, Texture2D::PixelFormat::RGBA8888);
    RefPtr<Texture2D> owned(texture);
    // The RefPtr holds its own reference, so the one from creation is dropped here; without this
    // the texture would outlive its last RefPtr.
    texture->release();
    return owned;
}

// Red, green, blue and yellow quarters (top-left, top-right, bottom-left, bottom-right), so any
// turn or mirror shows.
inline RefPtr<Texture2D> quartersTexture(int side) {
    return makeTexture(side, side, [side](int x, int y) {
        // With side 16, columns 0 to 7 are left and 8 to 15 right; row 0 is the top of the
        // picture.
        bool right = x >= side / 2, bottom = y >= side / 2;
        if (!right && !bottom) return Color4B(255, 0, 0, 255);
        if (right && !bottom) return Color4B(0, 255, 0, 255);
        if (!right) return Color4B(0, 0, 255, 255);
        return Color4B(255, 255, 0, 255);
    });
}

// Compares with tests/platform/engine/render/golden/<name>.png; UPDATE_GOLDENS=1 rewrites it. A
// mismatch leaves the frame in render-actual/ under the working folder for a look.
inline void expectMatchesGolden(const FrameImage& actual, const std::string& name) {
    std::string path = std::string(KRV_SOURCE_DIR) + "/tests/platform/engine/render/golden/" + name + ".png";
    const char* update = std::getenv("UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        // An ASSERT returns from this helper only, so the calling test carries on after it.
        ASSERT_TRUE(PngFile::save(actual, path)) << path;
        return;
    }
    std::optional<FrameImage> golden = PngFile::load(path);
    ASSERT_TRUE(golden.has_value()) << "no golden " << path << " (run with UPDATE_GOLDENS=1 to make it)";
    // There is no tolerance: one differing pixel is enough to fail.
    size_t differing = golden->countDifferingPixels(actual);
    if (differing > 0) {
        std::filesystem::create_directories("render-actual");
        std::string written = (std::filesystem::current_path() / "render-actual" / (name + ".png")).string();
        PngFile::save(actual, written);
        ADD_FAILURE() << name << ": " << differing << " pixels differ from the golden; this run's frame is "
                      << written;
    }
}

class RenderFixture : public ::testing::Test {
  protected:
    // Frame and design size agree and the content scale is 1, so one scene unit is one pixel
    // unless a test calls useFrame again.
    void SetUp() override { useFrame(64, 64, 64, 64, ResolutionPolicy::ExactFit, 1); }
    void TearDown() override {
        TextureCache::purge();
        SpriteFrameCache::purge();
        FontCache::purge();
        Director::reset();
        AutoreleasePool::getInstance().clear();
    }

    // The frame size is in pixels and the design size in scene units. A 64 pixel frame over a 32
    // unit design with ExactFit gives two pixels per unit, which content scale 2 matches with
    // pictures of twice the pixels.
    static void useFrame(float frameW, float frameH, float designW, float designH, ResolutionPolicy policy,
                         float contentScale) {
        Director* director = Director::getInstance();
        director->setFrameSize(frameW, frameH);
        director->setDesignResolutionSize(designW, designH, policy);
        director->setContentScaleFactor(contentScale);
    }

    FrameImage draw(Node* root) { return renderer.render(root); }

    // One renderer serves the whole test, so a setting such as the thread count stays in force
    // between draw() calls.
    SceneRenderer renderer;
};

}  // namespace g2d::testing
