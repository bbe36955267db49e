/*
 * Times the card picker popup with 2,000 owned cards: building it and dragging its list.
 * openPicker resets the engine and managers, fills the player's cards, shows the popup over an
 * empty scene and reports the building time through buildMs. The benchmark then holds one finger
 * down for the whole loop, moving it once per director frame, and tracks the first row to show
 * that the list really followed.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "Engine/ZR_Engine.h"
#include "bench/ListBenchSupport.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/PopupManager.h"
#include "frame/PopupSelectCard.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameMs = 1000.0 / 30;
constexpr int kOwnedCards = 2000;

void ownCards() {
    KRV::UserInfo::resetInstance();
    KRV::UserInfo* holdings = KRV::UserInfo::instance();
    for (int i = 0; i < kOwnedCards; ++i) {
        // Thirty card ids and twenty levels repeat across the holdings, while key and seq stay
        // unique.
        auto* card = new KRV::Card(1 + i % 30, 1 + i % 20, i);
        card->key = "bench-" + std::to_string(i);
        card->name = "Card " + std::to_string(i);
        card->totalATK = 100 + i;
        card->totalHP = 300 + i;
        card->seq = i;
        holdings->addCard(card);
    }
}

// The card picker over 2,000 owned cards, on stage; the frame that builds it is timed.
KRV::PopupSelectCard* openPicker(double& buildMs) {
    g2d::resetEngine();
    KRV::PopupManager::resetInstance();
    ZR_ENGINE::ZR_Engine::reset();
    ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    ownCards();
    g2d::Director* director = g2d::Director::getInstance();
    director->runWithScene(g2d::Scene::create());
    director->mainLoop(kFrame);
    const auto start = std::chrono::steady_clock::now();
    ZR_ENGINE::ZR_Engine::changeScene(KRV::PopupSelectCard::scene());
    director->mainLoop(kFrame);
    buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g2d::TouchDispatcher::getInstance().setScreenToDesign([](const g2d::Vec2& p) { return p; });
    return dynamic_cast<KRV::PopupSelectCard*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
}

// A finger drags the list up and down, one move per frame. Reported: the share of the 33 ms frame a
// scrolling frame takes, and the picker's building time in frames.
void BM_CardPickerScrollFrame(benchmark::State& state) {
    double buildMs = 0;
    KRV::PopupSelectCard* picker = openPicker(buildMs);
    // A missing picker or list does not stop the run: the guards below skip it, and rows is then
    // reported as 0.
    vu::TableView* list = picker ? picker->getList() : nullptr;
    // The first row's height before the drag, the baseline for list_moved_pt.
    const float topBefore = list && list->childAtIndex(0) ? list->childAtIndex(0)->getPositionY() : 0;
    g2d::Director* director = g2d::Director::getInstance();
    int step = 0;
    float y = 240;
    float furthest = 0;
    krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesBegin, 160, y);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Thirty moves of 6 points take y from 240 to 420, and the next thirty bring it back.
        y += (step++ / 30) % 2 == 0 ? 6.0f : -6.0f;
        krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesMove, 160, y);
        director->mainLoop(kFrame);
        if (list && list->childAtIndex(0))
            furthest = std::max(furthest, std::abs(list->childAtIndex(0)->getPositionY() - topBefore));
    }
    const double loopMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesEnd, 160, y);
    state.counters["rows"] = list ? list->childrenCount() : 0;
    // A build of 66.7 ms counts as 2 frames.
    state.counters["build_frames"] = buildMs / kFrameMs;
    state.counters["frame_share_pct"] = 100.0 * loopMs / static_cast<double>(state.iterations()) / kFrameMs;
    // The largest distance from the baseline; 0 means the drag never moved the list, so
    // frame_share_pct is not the cost of scrolling.
    state.counters["list_moved_pt"] = furthest;
}
BENCHMARK(BM_CardPickerScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
