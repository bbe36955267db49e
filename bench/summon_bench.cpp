/*
 * Measures what one refresh of the summon page's special-offer countdowns costs. The page is
 * opened first, then the offers go into the model and the price handler draws them; the timed loop
 * then moves the engine's fixed clock on and calls the tick directly. End dates and ticks both
 * count from kStart, while the steady clock does the measuring. The fixed clock is shared state,
 * so the run hands it back to system time at the end.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "Engine/ZR_Engine.h"
#include "data/model/RewardEntry.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/PopupManager.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/Clock.h"
#include "scenes/economy/SceneSummon.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameSeconds = 1.0 / 30;
constexpr double kStart = 1800000000;

std::string localText(double seconds) {
    const g2d::CalendarTime t = *g2d::Clock::toLocal(static_cast<std::int64_t>(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// Every special offer open, each ending on a day of its own, so none ends while the bench runs.
void openEveryOffer() {
    // Both ends are included, so the kCount constants must stay consecutive, with these two as the
    // lowest and highest.
    for (int slot = KRV::SceneSummon::kCountFavoriteCard; slot <= KRV::SceneSummon::kCountSR; ++slot) {
        ShopNewPriceInfoModel& offer = KRV::SceneSummon::slotOf(slot);
        // The benchmark function can run several times in one process; starting from a fresh model
        // keeps list from gaining six more entries each time.
        offer = ShopNewPriceInfoModel();
        offer.open = true;
        // Slot 2, for example, ends 32 * 86400 = 2764800 seconds after kStart, while the clock
        // moves one second per iteration.
        offer.endDate = localText(kStart + 86400.0 * (slot + 30));
        ShopNewPriceModel price;
        price.amount = 1;
        price.price = 100;
        price.sale = 90;
        price.priceType = 5;
        offer.table.assign(3, price);
        for (int i = 0; i < 6; ++i) {
            RewardEntry entry;
            entry.type = slot == KRV::SceneSummon::kCountFavoriteItem ? 2 : 1;
            entry.value = 1 + i;
            offer.list.push_back(entry);
        }
    }
}

// The summon's special page with its eight offers drawn from the model, without a request's reply.
KRV::SceneSummon* openSpecialPage() {
    g2d::resetEngine();
    KRV::PopupManager::resetInstance();
    ZR_ENGINE::ZR_Engine::reset();
    ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    // Fixed before the page is built, so the remaining times count from the same origin as the end
    // dates.
    g2d::Clock::setFixedTime(kStart);
    g2d::Director* director = g2d::Director::getInstance();
    director->runWithScene(g2d::Scene::create());
    director->mainLoop(kFrame);
    KRV::SceneSummon::mode = KRV::SceneSummon::kPageSpecial;
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneSummon::scene());
    director->mainLoop(kFrame);
    auto* page = dynamic_cast<KRV::SceneSummon*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    openEveryOffer();
    // The offers must be in the model by now, since the empty reply passed here carries none.
    page->ncbGetPrice("", Json::Value());
    return page;
}

// One tick of the special page with eight live countdowns, each label written anew.
void BM_SummonSpecialTick(benchmark::State& state) {
    KRV::SceneSummon* page = openSpecialPage();
    double now = kStart;
    double spent = 0;
    for (auto _ : state) {
        // A whole second per pass changes the remaining time that each tick has to show.
        now += 1;
        g2d::Clock::setFixedTime(now);
        const auto start = std::chrono::steady_clock::now();
        page->tickUpdateTIme_Special(KRV::SceneSummon::kTickSeconds);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Only the tick itself is in spent, not the clock change. A tick of 0.0001 s gives 0.0001 /
    // 0.0333 * 100, about 0.3 percent.
    const double perTick = state.iterations() > 0 ? spent / static_cast<double>(state.iterations()) : 0;
    // The share of a 30 Hz frame one tick takes; the target is under 1.
    state.counters["frame_pct"] = perTick / kFrameSeconds * 100;
    int counting = 0;
    for (int slot = KRV::SceneSummon::kCountFavoriteCard; slot <= KRV::SceneSummon::kCountSR; ++slot)
        counting += page->getCountdownLabel(slot) != nullptr;
    state.counters["live_countdowns"] = counting;
    state.counters["page_builds"] = page->getPageBuilds();
    g2d::Clock::useSystemTime();
}
BENCHMARK(BM_SummonSpecialTick);

}  // namespace
