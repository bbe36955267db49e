// The building frames of the start road's screens, split into the library's work and the
// engine layer's (see ScreenBuildBench.h).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/SpriteManager.h"
#include "bench/ListBenchSupport.h"
#include "bench/ScreenBuildBench.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneIntro.h"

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

}  // namespace
