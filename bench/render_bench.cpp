/*
 * Times the drawing and showing of two synthetic 640x960 screens, a busy one with rotated sprites,
 * labels and particles, and a plain card list. Each benchmark resets the director, paints its
 * textures in code, builds and retains a scene, and draws one untimed frame before
 * krvbench::timeFrames runs the measured ones. The render benchmarks stop at the finished
 * FrameImage, while the window ones also present it and are skipped when no window opens. At the
 * end the scene is released before its textures, and the director is reset last.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/RenderBenchCounters.h"
#include "host/desktop/SdlWindow.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/PngFile.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/Texture2D.h"

namespace {

// Paints a picture, encodes it as PNG and decodes it again, so the texture is made from an Image
// just as one loaded from a file would be. colorAt is a plain function pointer, so only lambdas
// without captures fit. The benchmarks release the returned texture themselves.
g2d::Texture2D* makeTexture(int width, int height, g2d::Color4B (*colorAt)(int, int)) {
    g2d::FrameImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, colorAt(x, y));
    std::vector<uint8_t> png = g2d::PngFile::encode(picture);
    g2d::Image image;
    image.initWithImageData(png.data(), png.size());
    return g2d::Texture2D::createWithImage(image);
}

g2d::Texture2D* makeCardTexture() {
    return makeTexture(96, 128, [](int x, int y) {
        // The largest values are 190 for x and 254 for y, so neither wraps. The four
        // half-transparent columns on the left give the card blended pixels beside opaque ones.
        return g2d::Color4B(uint8_t(x * 2), uint8_t(y * 2), 160, uint8_t(x < 4 ? 128 : 255));
    });
}

// Design and frame size are equal, so one scene unit is one pixel. It replaces the director and
// therefore has to run before a scene is built.
void useFrame(float width, float height) {
    g2d::Director::reset();
    g2d::Director* director = g2d::Director::getInstance();
    director->setFrameSize(width, height);
    director->setDesignResolutionSize(width, height, g2d::ResolutionPolicy::ExactFit);
}

// A busy 640x960 screen: a backdrop, 40 rotated and tinted sprites, 20 labels and a particle system.
g2d::Scene* buildBusyScreen(g2d::Texture2D* card) {
    g2d::Scene* scene = g2d::Scene::create();
    scene->addChild(g2d::LayerColor::create(g2d::Color4B(20, 30, 60, 255)));
    for (int i = 0; i < 40; ++i) {
        g2d::Sprite* sprite = g2d::Sprite::createWithTexture(card);
        // Eight columns and five rows: sprite 39 lands at x 600, y 800.
        sprite->setPosition(40.0f + static_cast<float>(i % 8) * 80, 80.0f + static_cast<float>(i / 8) * 180);
        // Steps of 9 degrees end at 351, so no two sprites share an angle.
        sprite->setRotation(static_cast<float>(i * 9));
        sprite->setColor(g2d::Color3B(255, uint8_t(150 + i * 2), 200));
        // Opacity runs from 160 to 238 and never reaches 255, so each sprite has to be blended
        // with what lies behind it.
        sprite->setOpacity(static_cast<uint8_t>(160 + i * 2));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 20; ++i) {
        auto* label =
            g2d::LabelTTF::create("Quest " + std::to_string(i) + ": 1,234 coins", G2D_DEFAULT_FONT, 22);
        label->setPosition(320, 40.0f + static_cast<float>(i) * 45);
        scene->addChild(label);
    }
    g2d::ParticleSystem* sparks = g2d::ParticleSystemQuad::createWithTotalParticles(300);
    // A fixed seed gives the same sparks on each run, which keeps the results comparable.
    sparks->setRandomSeed(3);
    sparks->setEmissionRate(200);
    sparks->setLife(1.5f);
    sparks->setAngleVar(180);
    sparks->setSpeed(120);
    sparks->setStartSize(24);
    sparks->setEndSize(8);
    sparks->setPosition(320, 480);
    sparks->setTexture(card);
    sparks->setBlendAdditive(true);
    // Sixty steps advance the system by one second. At 200 sparks a second that emits about 200,
    // below the limit of 300, so the screen is not drawn with an empty system.
    for (int i = 0; i < 60; ++i) sparks->update(1.0f / 60);
    scene->addChild(sparks);
    return scene;
}

// Renders the scene once untimed (glyphs rasterised, caches warm), then every iteration. On more
// than one thread the wall clock is what counts.
void renderRepeatedly(benchmark::State& state, g2d::Scene* scene, int threads = 1) {
    g2d::SceneRenderer renderer;
    renderer.setThreads(threads);
    renderer.render(scene);
    // A thread's CPU time leaves out what other threads do, so it would make a threaded render
    // look cheaper than it is.
    krvbench::timeFrames(
        state,
        [&] {
            g2d::FrameImage frame = renderer.render(scene);
            benchmark::DoNotOptimize(frame.getPixels().data());
        },
        threads > 1 ? krvbench::FrameClock::Wall : krvbench::FrameClock::ThreadCpu);
}

void BM_RenderBusyScreen(benchmark::State& state) {
    useFrame(640, 960);
    g2d::Texture2D* card = makeCardTexture();
    g2d::Scene* scene = buildBusyScreen(card);
    // Holds the scene through all iterations, paired with the release after the loop.
    scene->retain();
    renderRepeatedly(state, scene, static_cast<int>(state.range(0)));
    scene->release();
    card->release();
    g2d::Director::reset();
}
// One core, then the window's four threads.
BENCHMARK(BM_RenderBusyScreen)->ArgName("threads")->Arg(1)->Unit(benchmark::kMillisecond);
// UseRealTime makes the library choose its iteration count and report by wall time too, in line
// with the clock used for more than one thread.
BENCHMARK(BM_RenderBusyScreen)->ArgName("threads")->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The windowed host's frame: the busy screen rendered and shown in a window, by the wall clock
// (the X server does part of the work). Needs a display, such as Xvfb's.
std::unique_ptr<krvhost::SdlWindow> openBenchWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    std::string error;
    // With DISPLAY unset or empty, open is not tried and error stays empty, which is how the
    // message below tells that case from a failed open. A null result means the benchmark is
    // already marked as skipped, so the caller just returns.
    std::unique_ptr<krvhost::SdlWindow> window =
        display && *display ? krvhost::SdlWindow::open(640, 960, error) : nullptr;
    if (!window)
        state.SkipWithError(
            ("no window: " + (error.empty() ? std::string("DISPLAY is not set") : error)).c_str());
    return window;
}

void BM_RenderAndPresentBusyScreen(benchmark::State& state) {
    // The window comes first, so an early return leaves no scene or texture to release.
    std::unique_ptr<krvhost::SdlWindow> window = openBenchWindow(state);
    if (!window) return;
    useFrame(640, 960);
    g2d::Texture2D* card = makeCardTexture();
    g2d::Scene* scene = buildBusyScreen(card);
    scene->retain();
    g2d::SceneRenderer renderer;
    renderer.setThreads(krvhost::SdlWindow::kRenderThreads);
    // The first frame is drawn and shown untimed, so that one-time work in the renderer and the
    // window stays out of the figures.
    window->present(renderer.render(scene));
    krvbench::timeFrames(
        state, [&] { window->present(renderer.render(scene)); }, krvbench::FrameClock::Wall);
    scene->release();
    card->release();
    g2d::Director::reset();
}
BENCHMARK(BM_RenderAndPresentBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the showing: one rendered busy frame presented again and again.
void BM_PresentBusyFrame(benchmark::State& state) {
    std::unique_ptr<krvhost::SdlWindow> window = openBenchWindow(state);
    if (!window) return;
    useFrame(640, 960);
    g2d::Texture2D* card = makeCardTexture();
    g2d::Scene* scene = buildBusyScreen(card);
    scene->retain();
    // Rendered once before the timing, so the loop below measures present and nothing else.
    const g2d::FrameImage frame = g2d::SceneRenderer().render(scene);
    window->present(frame);
    krvbench::timeFrames(
        state, [&] { window->present(frame); }, krvbench::FrameClock::Wall);
    scene->release();
    card->release();
    g2d::Director::reset();
}
BENCHMARK(BM_PresentBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- the card list ------------------------------------------------------------------

constexpr int kIconSide = 40;
// Twelve icons take 480 of the atlas's 512 columns, and the strip to their right is not used by
// any icon rectangle.
constexpr int kIconsPerRow = 12;

// One atlas: a 48x48 frame picture (transparent corners) and a sheet of 40x40 card icons.
g2d::Texture2D* makeListAtlas() {
    return makeTexture(512, 512, [](int x, int y) {
        // The 8-pixel border matches the panel's insets. Pixel (2, 2) is a clear corner, (2, 20)
        // is border and (20, 20) is the translucent middle.
        if (y < 48 && x < 48) {
            bool corner = (x < 4 || x >= 44) && (y < 4 || y >= 44);
            bool border = x < 8 || x >= 40 || y < 8 || y >= 40;
            return corner   ? g2d::Color4B(0, 0, 0, 0)
                   : border ? g2d::Color4B(200, 170, 90, 255)
                            : g2d::Color4B(30, 25, 20, 200);
        }
        // Numbers the cells row by row, so pixel (50, 50) belongs to cell 13. The colour products
        // wrap at 256, which only varies the shades: 13 * 37 = 481 becomes 225.
        int icon = (y / kIconSide) * kIconsPerRow + x / kIconSide;
        // A clear rim two pixels wide on the left and top gives each icon transparent pixels as
        // well as opaque ones.
        bool rim = x % kIconSide < 2 || y % kIconSide < 2;
        return g2d::Color4B(uint8_t(icon * 37), uint8_t(x * 3), uint8_t(y * 5), rim ? 0 : 255);
    });
}

g2d::Texture2D* makeBackdrop() {
    return makeTexture(640, 960, [](int x, int y) {
        // The channels peak at 119, 109 and 121, so nothing wraps. The xor term changes from pixel
        // to pixel and keeps the backdrop from being a flat fill.
        return g2d::Color4B(uint8_t(40 + x / 8), uint8_t(30 + y / 12), uint8_t(90 + (x ^ y) % 32), 255);
    });
}

// A full-screen opaque backdrop, a nine-slice panel and 200 small icons from one atlas, unscaled
// and unrotated: what a card list shows.
g2d::Scene* buildCardList(g2d::Texture2D* backdrop, g2d::Texture2D* atlas) {
    g2d::Scene* scene = g2d::Scene::create();
    g2d::Sprite* back = g2d::Sprite::createWithTexture(backdrop);
    back->setPosition(320, 480);
    scene->addChild(back);
    g2d::SpriteFrame* panelFrame = g2d::SpriteFrame::create(atlas, g2d::Rect(0, 0, 48, 48));
    // The inner rectangle leaves 8 pixels on each side of the 48-pixel frame, so the corners keep
    // their size while the middle stretches to 600x880.
    g2d::Scale9Sprite* panel = g2d::Scale9Sprite::createWithSpriteFrame(panelFrame, g2d::Rect(8, 8, 32, 32));
    panel->setPreferredSize(g2d::Size(600, 880));
    panel->setPosition(320, 480);
    scene->addChild(panel);
    for (int i = 0; i < 200; ++i) {
        // Cells run from 12 to 71 and then repeat, giving 60 different icons. Cell 71 starts at x
        // 440, y 200, well inside the atlas.
        int cell = 12 + i % 60;  // icons below the frame picture's rows
        g2d::Rect rect(static_cast<float>(cell % kIconsPerRow * kIconSide),
                       static_cast<float>(cell / kIconsPerRow * kIconSide), kIconSide, kIconSide);
        g2d::Sprite* icon = g2d::Sprite::createWithTexture(atlas, rect);
        // Ten columns and twenty rows, with the last icon at x 590, y 896. Steps of 60 and 44
        // exceed the 40-pixel icons, so they never overlap and all lie within the panel.
        icon->setPosition(50.0f + static_cast<float>(i % 10) * 60, 60.0f + static_cast<float>(i / 10) * 44);
        scene->addChild(icon);
    }
    return scene;
}

void BM_RenderCardList(benchmark::State& state) {
    useFrame(640, 960);
    g2d::Texture2D* backdrop = makeBackdrop();
    g2d::Texture2D* atlas = makeListAtlas();
    g2d::Scene* scene = buildCardList(backdrop, atlas);
    scene->retain();
    // The default of one thread applies, so this is measured in CPU time.
    renderRepeatedly(state, scene);
    scene->release();
    atlas->release();
    backdrop->release();
    g2d::Director::reset();
}
BENCHMARK(BM_RenderCardList)->Unit(benchmark::kMillisecond);

}  // namespace
