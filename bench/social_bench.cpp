#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "bench/ListBenchSupport.h"
#include "data/model/AccountModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/FriendListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SceneSocialFriend.h"
#include "ui/TableView.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameMs = 1000.0 / 30;
constexpr int kMessages = 200;
constexpr int kFriends = 200;
// Every kind the board draws, in turn.
constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17};

// The phone's 640x960 surface over the 320x480 design area, reading the sample art, so the rows are
// built of real pictures and labels.
void startEngine() {
    g2d::resetEngine();
    KRV::PopupManager::resetInstance();
    ZR_ENGINE::ZR_Engine::reset();
    ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    krvbench::useSampleArt();
    // The label sheets, loaded by the time the game reaches home.
    KRV::GameData::getInstance()->setLanguage();
    g2d::Director* director = g2d::Director::getInstance();
    director->runWithScene(g2d::Scene::create());
    director->mainLoop(kFrame);
}

// 200 messages of every kind; the battle, friend and present kinds carry items.
void fillBoard() {
    Json::Value messages(Json::arrayValue);
    for (int n = 0; n < kMessages; ++n) {
        const int kind = kKinds[n % std::size(kKinds)];
        Json::Value message(Json::objectValue);
        message["msgId"] = 10000 + n;
        message["type"] = kind;
        message["msg"] = "Message " + std::to_string(n) + " of the bench board, long enough to wrap once.";
        message["nick"] = "Writer" + std::to_string(n % 17);
        message["frCode"] = "FC" + std::to_string(n % 17);
        message["read"] = n % 3 == 0;
        message["leaderCard"] = 1 + n % 10;
        if (kind == 9 || kind == 10 || kind == 11 || kind == 15 || kind == 16 || kind == 17) {
            Json::Value item(Json::objectValue);
            item["itemType"] = 1 + n % 3;
            item["itemId"] = 1 + n % 5;
            message["itemList"].append(item);
        }
        messages.append(message);
    }
    BoardListModel::inst().messages.clear();
    BoardListModel::inst().parse(messages);
}

void fillFriends() {
    Json::Value friends(Json::arrayValue);
    for (int n = 0; n < kFriends; ++n) {
        Json::Value buddy(Json::objectValue);
        buddy["key"] = "friend-" + std::to_string(1000 + n);
        buddy["nick"] = "Friend" + std::to_string(n);
        buddy["level"] = 1 + n % 60;
        buddy["didUseLike"] = n % 4 == 0;
        for (int slot = 0; slot < 4; ++slot) buddy["slot"].append(1 + (n + slot) % 10);
        friends.append(buddy);
    }
    FriendListModel::inst().parse(friends);
    AccountModel::inst().maxFriend = kFriends;
}

// A finger drags the list up and down (screen pixels), one move a frame; the share of the 33 ms frame
// the library's frame takes (drawing is the renderer's, measured by its own benchmark).
double scrollFrameShare(benchmark::State& state) {
    g2d::Director* director = g2d::Director::getInstance();
    int step = 0;
    float y = 480;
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

// The board's 200 rows built again from the model as the list reply leaves it, with the frame that
// shows them; then drag-scrolled frames. Targets: build under 100 ms, a scrolled frame under 10 %.
void BM_SocialBoard200(benchmark::State& state) {
    startEngine();
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneSocial::scene());
    g2d::Director::getInstance()->mainLoop(kFrame);
    auto* board = dynamic_cast<KRV::SceneSocial*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    fillBoard();
    // The leaders' art is decoded once per run, as the board's first page leaves it cached.
    board->ncbSocialBoard("", Json::Value());
    const auto start = std::chrono::steady_clock::now();
    board->ncbSocialBoard("", Json::Value());
    g2d::Director::getInstance()->mainLoop(kFrame);
    state.counters["build_ms"] = krvbench::msSince(start);
    state.counters["rows"] = board->getList()->childrenCount();
    state.counters["scroll_frame_share_pct"] = scrollFrameShare(state);
}
BENCHMARK(BM_SocialBoard200)->Unit(benchmark::kMicrosecond);

// The friends page over 200 friends, opened again without a request (as after hearts to all), with
// the frame that shows it; then drag-scrolled frames. Same targets.
void BM_SocialFriends200(benchmark::State& state) {
    startEngine();
    fillFriends();
    // The frame's sheets and the card art are decoded once per run, as at home before this page.
    KRV::SceneSocialFriend::doRequest = false;
    const auto first = std::chrono::steady_clock::now();
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneSocialFriend::scene());
    g2d::Director::getInstance()->mainLoop(kFrame);
    state.counters["first_open_ms"] = krvbench::msSince(first);
    KRV::SceneSocialFriend::doRequest = false;
    const auto start = std::chrono::steady_clock::now();
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneSocialFriend::scene());
    g2d::Director::getInstance()->mainLoop(kFrame);
    state.counters["build_ms"] = krvbench::msSince(start);
    auto* page = dynamic_cast<KRV::SceneSocialFriend*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    state.counters["rows"] = page->getList()->childrenCount();
    state.counters["scroll_frame_share_pct"] = scrollFrameShare(state);
}
BENCHMARK(BM_SocialFriends200)->Unit(benchmark::kMicrosecond);

}  // namespace
