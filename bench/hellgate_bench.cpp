/*
 * Two benchmarks time the hell gate hub: the countdown tick over 20 open gates, and the frame in
 * which the screen is built. Both pin the clock to one start time, fill the raid model from a
 * hand-made reply and drive the director frame by frame. The engine, popup manager and ZR_Engine
 * are reset before a hub is created, because they are shared by the whole process. For the same
 * reason each benchmark hands the clock back to system time when it ends.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "bench/ListBenchSupport.h"
#include "bench/ScreenBuildBench.h"
#include "data/model/RaidListModel.h"
#include "frame/PopupManager.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/events/SceneHellGate.h"
#include "ui/TableView.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameSeconds = 1.0 / 30;
constexpr int kGates = 20;
constexpr double kStart = 1800000000;

std::string localText(double seconds) {
    const g2d::CalendarTime t = *g2d::Clock::toLocal(static_cast<std::int64_t>(seconds));
    // A four-digit year gives 19 characters plus the terminator, so 32 bytes leave room, and
    // snprintf cuts off anything longer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// Begin times step back a minute per gate, from kStart for gate 0 to kStart - 1140 for gate 19, so
// the rows do not all show the same time.
void openGates() {
    Json::Value reply(Json::objectValue);
    for (int i = 0; i < kGates; ++i) {
        Json::Value gate(Json::objectValue);
        gate["id"] = 1 + i % 6;
        gate["level"] = 1 + i % 12;
        gate["state"] = 0;
        gate["nick"] = i % 2 ? "Friend" : "Hero";
        gate["beginTime"] = localText(kStart - 60.0 * i);
        gate["hp"] = 500;
        gate["maxHp"] = 1000;
        reply["list"].append(gate);
    }
    RaidListModel::inst().parse(reply);
}

// The hub with 20 open gates on stage, its list built from the models without a request.
KRV::SceneHellGate* openHub() {
    g2d::resetEngine();
    KRV::PopupManager::resetInstance();
    ZR_ENGINE::ZR_Engine::reset();
    ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    g2d::Clock::setFixedTime(kStart);
    g2d::UserDefault::getInstance()->setDoubleForKey(KRV::SceneHellGate::kDailyKey, kStart);
    g2d::Director* director = g2d::Director::getInstance();
    director->runWithScene(g2d::Scene::create());
    director->mainLoop(kFrame);
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneHellGate::scene());
    // One frame runs between the change of scene and the lookup of the current layer, which must
    // already be the hub.
    director->mainLoop(kFrame);
    auto* hub = dynamic_cast<KRV::SceneHellGate*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    openGates();
    hub->getList()->clearAllcreate();
    hub->showList(hub->getList());
    return hub;
}

// One countdown tick with every gate's second changed: the 20 rows' digit labels are set in place.
void BM_HellGateCountdownTick(benchmark::State& state) {
    KRV::SceneHellGate* hub = openHub();
    double now = kStart;
    double spent = 0;
    for (auto _ : state) {
        now += 1;
        g2d::Clock::setFixedTime(now);
        // The stopwatch starts after the clock has moved, so spent holds the tick alone, while the
        // library's own figure also includes setFixedTime.
        const auto start = std::chrono::steady_clock::now();
        hub->tickCloseGateCounter(KRV::SceneHellGate::kTickSeconds);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // With no iterations the mean is 0 instead of a division by zero. A mean of 0.0001 s gives a
    // frame_pct of 0.3.
    const double perTick = state.iterations() > 0 ? spent / static_cast<double>(state.iterations()) : 0;
    // The share of a 30 Hz frame one tick takes; the target is under 1.
    state.counters["frame_pct"] = perTick / kFrameSeconds * 100;
    int counting = 0;
    // Counts the rows that have a countdown. A figure below 20 means the tick had less to update
    // than the benchmark intends.
    for (int i = 0; i < kGates; ++i) counting += hub->getRaidSeconds(i) != nullptr;
    state.counters["counting_rows"] = counting;
    g2d::Clock::useSystemTime();
}
BENCHMARK(BM_HellGateCountdownTick);

// The hub's building frame with the sample art at the phone's size, as the events road meets it
// from the hell gate popup (library and engine shares as ScreenBuildBench.h gives them).
void BM_ScreenBuildHellGate(benchmark::State& state) {
    // Unlike openHub, this loads the gates before the hub exists, so the screen finds them while
    // it is being built.
    const auto reset = [] {
        g2d::resetEngine();
        KRV::PopupManager::resetInstance();
        ZR_ENGINE::ZR_Engine::reset();
        g2d::Clock::setFixedTime(kStart);
        g2d::UserDefault::getInstance()->setDoubleForKey(KRV::SceneHellGate::kDailyKey, kStart);
        krvbench::useSampleArt();
        ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
        g2d::Director::getInstance()->runWithScene(g2d::Scene::create());
        g2d::Director::getInstance()->mainLoop(kFrame);
        openGates();
    };
    krvbench::timeScreenBuild(state, reset, [] {
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneHellGate::scene());
        g2d::Director::getInstance()->mainLoop(kFrame);
    });
    KRV::SpriteManager::resetInstance();
    g2d::resetEngine();
    g2d::Clock::useSystemTime();
}
BENCHMARK(BM_ScreenBuildHellGate)->Unit(benchmark::kMillisecond);

}  // namespace
