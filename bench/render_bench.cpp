#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/PngFile.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/Texture2D.h"

namespace {

g2d::Texture2D* makeCardTexture() {
    g2d::FrameImage picture(96, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 96; ++x)
            picture.setPixel(x, y,
                             g2d::Color4B(uint8_t(x * 2), uint8_t(y * 2), 160, uint8_t(x < 4 ? 128 : 255)));
    std::vector<uint8_t> png = g2d::PngFile::encode(picture);
    g2d::Image image;
    image.initWithImageData(png.data(), png.size());
    return g2d::Texture2D::createWithImage(image);
}

// A busy 640x960 screen: a backdrop, 40 rotated and tinted sprites, 20 labels and a particle system.
g2d::Scene* buildBusyScreen(g2d::Texture2D* card) {
    g2d::Scene* scene = g2d::Scene::create();
    scene->addChild(g2d::LayerColor::create(g2d::Color4B(20, 30, 60, 255)));
    for (int i = 0; i < 40; ++i) {
        g2d::Sprite* sprite = g2d::Sprite::createWithTexture(card);
        sprite->setPosition(40.0f + static_cast<float>(i % 8) * 80, 80.0f + static_cast<float>(i / 8) * 180);
        sprite->setRotation(static_cast<float>(i * 9));
        sprite->setColor(g2d::Color3B(255, uint8_t(150 + i * 2), 200));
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
    for (int i = 0; i < 60; ++i) sparks->update(1.0f / 60);
    scene->addChild(sparks);
    return scene;
}

void BM_RenderBusyScreen(benchmark::State& state) {
    g2d::Director::reset();
    g2d::Director* director = g2d::Director::getInstance();
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(640, 960, g2d::ResolutionPolicy::ExactFit);
    g2d::Texture2D* card = makeCardTexture();
    g2d::Scene* scene = buildBusyScreen(card);
    scene->retain();
    g2d::SceneRenderer renderer;
    for (auto _ : state) {
        g2d::FrameImage frame = renderer.render(scene);
        benchmark::DoNotOptimize(frame.getPixels().data());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    scene->release();
    card->release();
    g2d::Director::reset();
}
BENCHMARK(BM_RenderBusyScreen)->Unit(benchmark::kMillisecond);

}  // namespace
