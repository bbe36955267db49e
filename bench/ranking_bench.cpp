#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Engine/ZR_Engine.h"
#include "bench/ListBenchSupport.h"
#include "data/model/AccountModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "scenes/events/SceneHellBossRanking.h"
#include "ui/TableView.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameMs = 1000.0 / 30;
constexpr int kRows = 100;

void startEngine() {
    g2d::resetEngine();
    KRV::PopupManager::resetInstance();
    ZR_ENGINE::ZR_Engine::reset();
    ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    krvbench::useSampleArt();
    KRV::GameData::getInstance()->setLanguage();
    g2d::Director* director = g2d::Director::getInstance();
    director->runWithScene(g2d::Scene::create());
    director->mainLoop(kFrame);
}

// A top list of 100 players, the player among them, as the ranking reply leaves it.
void fillRanks() {
    auto& rows = WorldBossListModel::inst().rankList;
    rows.clear();
    for (int n = 0; n < kRows; ++n) {
        RankingInfoModel row;
        row.nick = "Fighter" + std::to_string(n);
        row.frCode = n == 42 ? AccountModel::inst().frCode : "FC" + std::to_string(n);
        row.leader = 1 + n % 10;
        row.level = 1 + n % 60;
        row.ranking = n + 1;
        row.rp = 250000 - 1999 * n;
        rows.push_back(row);
    }
}

// The ranking screen on stage with its first request sent; the reply is handed over by hand.
KRV::SceneHellBossRanking* openRanking() {
    KRV::SceneHellBossRanking::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneHellBossRanking::scene());
    for (int i = 0; i < 3; ++i) g2d::Director::getInstance()->mainLoop(kFrame);
    return dynamic_cast<KRV::SceneHellBossRanking*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
}

// A finger drags the list up and down (screen pixels), one move a frame; the share of the 33 ms frame
// the library's frame takes.
double scrollFrameShare(benchmark::State& state) {
    g2d::Director* director = g2d::Director::getInstance();
    int step = 0;
    float y = 600;
    krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesBegin, 120, y);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        y += (step++ / 30) % 2 == 0 ? 4.0f : -4.0f;
        krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesMove, 120, y);
        director->mainLoop(kFrame);
    }
    const double loopMs = krvbench::msSince(start);
    krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesEnd, 120, y);
    return 100.0 * loopMs / static_cast<double>(state.iterations()) / kFrameMs;
}

// The world-boss top list of 100 rows built from the model with the frame that shows it, then
// drag-scrolled frames. Targets: build under 100 ms, a scrolled frame under 10 %.
void BM_WorldBossRanking100(benchmark::State& state) {
    startEngine();
    // The sheets and the leaders' art are decoded once per run, as a first visit leaves them cached.
    KRV::SceneHellBossRanking* screen = openRanking();
    fillRanks();
    screen->ncbRankingData("", Json::Value());
    screen = openRanking();
    fillRanks();
    const auto start = std::chrono::steady_clock::now();
    screen->ncbRankingData("", Json::Value());
    g2d::Director::getInstance()->mainLoop(kFrame);
    state.counters["build_ms"] = krvbench::msSince(start);
    state.counters["rows"] = screen->getList()->childrenCount();
    state.counters["scroll_frame_share_pct"] = scrollFrameShare(state);
}
BENCHMARK(BM_WorldBossRanking100)->Unit(benchmark::kMicrosecond);

}  // namespace
