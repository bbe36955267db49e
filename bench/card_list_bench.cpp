/*
 * Times the card list screen with 2,000 owned cards: opening it, dragging it and changing its sort
 * order. openList resets the engine and managers, fills the card tables and the player's cards
 * through ownCards, then puts the screen on stage and times that step. The benchmarks then drive
 * the live screen by touches or by its popup callbacks, with one director frame per iteration. The
 * engine reset must come first, since the stage and the touch mapping are set up on the fresh
 * engine.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Engine/ZR_Engine.h"
#include "bench/ListBenchSupport.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "scenes/cards/SceneMyPageCardList.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameMs = 1000.0 / 30;
constexpr int kOwnedCards = 2000;
constexpr int kCardTypes = 10;

void ownCards() {
    Json::Value table(Json::objectValue);
    for (int id = 1; id <= kCardTypes; ++id) {
        Json::Value card(Json::objectValue);
        card["CARD_ID"] = id;
        card["CLASS"] = 1 + id % 4;
        card["C_TYPE"] = id;
        table["CARDS"].append(card);
    }
    // The card types are loaded before the owned cards that refer to them by cardId.
    KRV::GameData::getInstance()->getMasterTables().loadCards(table, "EN");
    KRV::UserInfo::resetInstance();
    CardListModel& model = CardListModel::inst();
    model.cards.clear();
    model.maxCount = 2000;
    for (int n = 0; n < kOwnedCards; ++n) {
        CardModel record;
        record.key = "bench-" + std::to_string(n);
        record.cardId = 1 + n % kCardTypes;
        record.seq = n + 1;
        record.level = 1 + n % 29;
        // The multipliers scatter the values so that the cards do not arrive already sorted: card
        // 24 has attack 988, card 25 has 124. Attack stays within 100 to 1000, hp within 300 to
        // 1500.
        record.atk = 100 + (n * 37) % 901;
        record.hp = 300 + (n * 53) % 1201;
        record.price = 10 + n;
        model.cards[record.key] = record;
    }
}

// The card list over 2,000 owned cards, on stage; the frame that opens it (rebuild, sort, page 1) is timed.
KRV::SceneMyPageCardList* openList(double& openMs) {
    g2d::resetEngine();
    KRV::PopupManager::resetInstance();
    ZR_ENGINE::ZR_Engine::reset();
    ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    g2d::UserDefault::getInstance()->setBoolForKey(KRV::SceneMyPageCardList::kFirstOpenKey, true);
    ownCards();
    g2d::Director* director = g2d::Director::getInstance();
    director->runWithScene(g2d::Scene::create());
    director->mainLoop(kFrame);
    // The clock starts after the empty scene's frame, so only the list's creation, the scene
    // change and its first frame are counted.
    const auto start = std::chrono::steady_clock::now();
    KRV::SceneMyPageCardList::type = 0;
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPageCardList::scene());
    director->mainLoop(kFrame);
    openMs = krvbench::msSince(start);
    // Maps touches one to one, so the benchmarks can give finger positions directly in design
    // points.
    g2d::TouchDispatcher::getInstance().setScreenToDesign([](const g2d::Vec2& p) { return p; });
    // Null when the layer on stage is not the card list.
    return dynamic_cast<KRV::SceneMyPageCardList*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
}

// A finger drags the list, one move a frame. Reported as shares of the 33 ms frame: opening the list,
// a drag-scrolled frame.
void BM_CardListScrollFrame(benchmark::State& state) {
    double openMs = 0;
    openList(openMs);
    g2d::Director* director = g2d::Director::getInstance();
    int step = 0;
    float y = 300;
    krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesBegin, 160, y);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The direction turns every 30 frames: y climbs from 300 to 420, then returns, so the
        // finger stays on the screen however many iterations run.
        y += (step++ / 30) % 2 == 0 ? 4.0f : -4.0f;
        krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesMove, 160, y);
        director->mainLoop(kFrame);
    }
    const double loopMs = krvbench::msSince(start);
    krvbench::touchAt(&g2d::TouchDispatcher::handleTouchesEnd, 160, y);
    state.counters["open_frame_share_pct"] = 100.0 * openMs / kFrameMs;
    // For example, 300 frames in 1000 ms are 3.33 ms each, 10 per cent of the frame.
    state.counters["scroll_frame_share_pct"] =
        100.0 * loopMs / static_cast<double>(state.iterations()) / kFrameMs;
}
BENCHMARK(BM_CardListScrollFrame)->Unit(benchmark::kMicrosecond);

// A sort change from the popup: sortCardList over every owned card, the list rebuilt and page 1 redrawn,
// with the frame that shows it.
void BM_CardListSortChange(benchmark::State& state) {
    double openMs = 0;
    KRV::SceneMyPageCardList* list = openList(openMs);
    g2d::Director* director = g2d::Director::getInstance();
    int sort = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Stands in for the tapped button; its tag tells the callback to open the sort popup.
        g2d::Node* selector = g2d::Node::create();
        selector->setTag(KRV::SceneMyPageCardList::kSortPopup);
        list->cbOpenSortList(selector);
        // Alternates 3, 4, 3, so each iteration asks for an order different from the last.
        sort = sort == 3 ? 4 : 3;
        for (g2d::Node* row : list->getSortPopup()->getChildren())
            if (row->getTag() == sort) {
                list->cbCloseSortList(row);
                // Leaves at once, because closing the popup may change the children being walked.
                break;
            }
        director->mainLoop(kFrame);
    }
    state.counters["sort_frame_share_pct"] =
        100.0 * krvbench::msSince(start) / static_cast<double>(state.iterations()) / kFrameMs;
    state.counters["cards"] = static_cast<double>(list->getCardKeys().size());
}
BENCHMARK(BM_CardListSortChange)->Unit(benchmark::kMicrosecond);

}  // namespace
