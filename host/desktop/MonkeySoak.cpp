/*
 * Drives one monkey run around the host's frame loop: input goes in through beforeFrame, and
 * afterFrame gathers what the screen, the host and the player show into one Seen and hands it to
 * the watch. The first fault found is kept in fault_, which turns the later frame calls and finish
 * into no-ops. finish belongs after the last frame, since it judges the state the run left behind.
 */
#include "host/desktop/MonkeySoak.h"

#include <cstdio>
#include <set>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptBattle.h"
#include "host/server/world/WorldInvariants.h"
#include "net/ShopStore.h"
#include "ui/VuLoadingBar.h"

// Present in sanitizer builds only: runs the callback before a sanitizer ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace krvhost {

namespace {

// The soak of this process, for the sanitizer's last words; one host (so one soak) at a time.
MonkeySoak* dyingSoak = nullptr;

}  // namespace

// A maxFrameMs of 0 or less means no limit was given, so the watch falls back to its own 700 ms.
MonkeySoak::MonkeySoak(std::uint64_t seed, DesktopHost& host)
    : host_(host),
      player_(seed, host),
      watch_(host.options().maxFrameMs > 0 ? host.options().maxFrameMs : MonkeyWatch::kSlowFrameMs) {
    dyingSoak = this;
    // The symbol is weak, so its address is null in a build without a sanitizer and the call has
    // to be guarded.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(&MonkeySoak::onSanitizerDeath);
}

MonkeySoak::~MonkeySoak() {
    // Clears the pointer only if it still names this soak, so the callback can't reach a destroyed
    // one.
    if (dyingSoak == this) dyingSoak = nullptr;
}

void MonkeySoak::onSanitizerDeath() {
    if (!dyingSoak) return;
    // The frame being run is named as one past the host's count: with frames() at 41 the text says
    // frame 42.
    const std::string text = "monkey: seed " + std::to_string(dyingSoak->player_.seed()) +
                             ": the process is ending on a sanitizer report at frame " +
                             std::to_string(dyingSoak->host_.frames() + 1) + " on " +
                             ScreenQuery::runningScreenName() + "\nlast inputs:\n" +
                             dyingSoak->player_.lastInputs();
    std::fputs(text.c_str(), stderr);
}

void MonkeySoak::beforeFrame() {
    // Input stops at the first fault, so the last inputs in the report are those that led up to
    // it.
    if (fault_.empty()) player_.beforeFrame();
}

// Fills only what can be read off the screen; afterFrame adds the frame's timing, requests and
// input.
MonkeyWatch::Seen MonkeySoak::seeScreen() {
    MonkeyWatch::Seen seen;
    seen.screen = ScreenQuery::runningScreenName();
    seen.spinnerUp = vu::isVisibleLoadingBar();
    seen.dialogOpen = ScreenQuery::dialogOpen();
    seen.touchable = seen.dialogOpen || ScriptBattle::running() || ScreenQuery::screenTakesTouches() ||
                     !ScreenQuery::touchables().empty();
    return seen;
}

void MonkeySoak::afterFrame(double ms, bool screenChanged) {
    if (!fault_.empty()) return;
    MonkeyWatch::Seen seen = seeScreen();
    seen.frame = host_.frames();
    seen.ms = ms;
    // With 5 requests sent and 4 answered, one is still on its way and a spinner is justified.
    seen.requestPending = host_.services().requestsSent() > host_.https().answered();
    seen.screenChanged = screenChanged;
    seen.refused = host_.https().takeRefused();
    seen.gameFinished = host_.finished();
    seen.lastInputOnDialog = player_.lastInputOnDialog();
    const std::string fault = watch_.look(seen);
    if (!fault.empty()) stop(fault);
}

void MonkeySoak::finish() {
    if (!fault_.empty()) return;
    std::vector<std::string> broken;
    std::set<std::string> granted;
    // Both results are copied out of the callback, so the comparison below needs no access to the
    // world.
    host_.gameServer().withWorld([&](krvserver::DemoWorld& world) {
        broken = krvserver::brokenWorldInvariants(world.state());
        granted = krvserver::grantedStoreOrders(world.state());
    });
    std::set<std::string> kept;
    for (const ShopStore::Order& order : ShopStore::instance().pendingOrders()) kept.insert(order.orderId);
    for (const std::string& line : host_.services().storeLedger().unsettled(granted, kept))
        broken.push_back(line);
    if (broken.empty()) return;
    std::string text = "the demo world broke its invariants:";
    for (const std::string& line : broken) text += "\n  " + line;
    stop(text);
}

void MonkeySoak::stop(const std::string& fault) {
    fault_ = fault;
    // Frame and screen are noted now because the report may be asked for after the game has moved
    // on.
    faultFrame_ = host_.frames();
    faultScreen_ = ScreenQuery::runningScreenName();
}

std::string MonkeySoak::report() const {
    std::string text = "monkey: seed " + std::to_string(player_.seed()) + ", " +
                       std::to_string(player_.inputCount()) + " inputs" +
                       (endedCleanly() ? ", ended by the game's exit dialog" : "") + "\n";
    if (fault_.empty()) return text;
    return text + "monkey: fault at frame " + std::to_string(faultFrame_) + " on " + faultScreen_ + ": " +
           fault_ + "\nlast inputs:\n" + player_.lastInputs();
}

}  // namespace krvhost
