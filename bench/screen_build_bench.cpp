// The building frames of the start road's screens, split into the library's work and the
// engine layer's (see ScreenBuildBench.h).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "bench/ListBenchSupport.h"
#include "bench/ScreenBuildBench.h"
#include "frame/PopupManager.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneIntro.h"
#include "scenes/entry/SceneMyPage.h"

namespace {

constexpr float kFrame = 1.0f / 30;

void prepareStartRoad() {
    g2d::resetEngine();
    g2d::UserDefault::reset();
    const std::string folder = (std::filesystem::temp_directory_path() / "krv_screen_build_bench/").string();
    std::filesystem::create_directories(folder);
    g2d::FileUtils::getInstance()->setWritablePath(folder);
    krvbench::useSampleArt();
    g2d::Director::getInstance()->runWithScene(g2d::Scene::create());
    g2d::Director::getInstance()->mainLoop(kFrame);
}

// The intro story: the frame the logo hands over, which reads the start road's big sheets.
void BM_ScreenBuildIntro(benchmark::State& state) {
    krvbench::timeScreenBuild(state, prepareStartRoad, [] {
        g2d::Director::getInstance()->replaceScene(KRV::SceneIntro::scene());
        g2d::Director::getInstance()->mainLoop(kFrame);
    });
    KRV::SpriteManager::resetInstance();
    g2d::resetEngine();
}
BENCHMARK(BM_ScreenBuildIntro)->Unit(benchmark::kMillisecond);

// A menu screen's building frame, entered as a tab or button enters it: the frame, its bars and
// its own sheets.
void timeMenuScreenBuild(benchmark::State& state, g2d::Scene* (*scene)()) {
    const auto reset = [] {
        prepareStartRoad();
        KRV::PopupManager::resetInstance();
        ZR_ENGINE::ZR_Engine::reset();
        ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    };
    krvbench::timeScreenBuild(state, reset, [scene] {
        ZR_ENGINE::ZR_Engine::changeScene(scene());
        g2d::Director::getInstance()->mainLoop(kFrame);
    });
    KRV::SpriteManager::resetInstance();
    g2d::resetEngine();
}

// Home: the slowest building frame of the tour, each time a road comes back to it.
void BM_ScreenBuildHome(benchmark::State& state) {
    timeMenuScreenBuild(state, &KRV::SceneMyPage::scene);
}
BENCHMARK(BM_ScreenBuildHome)->Unit(benchmark::kMillisecond);

}  // namespace
