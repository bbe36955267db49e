/*
 * Drives a desktop host for one test: the options are translated at construction, boot starts the
 * host, and frames and touches are then passed on to it. Touches aimed at a node are worked out in
 * world points by the finger helpers and converted to screen points just before the host gets
 * them.
 */
#include "tests/support/HostHarness.h"

#include <filesystem>

#include "app/LibraryReset.h"
#include "platform/engine/system/UserDefault.h"
#include "tests/support/FingerReach.h"

namespace krvtest {

namespace {

krvhost::HostOptions hostOptions(const HostHarness::Options& options) {
    krvhost::HostOptions host;
    host.headless = true;
    host.echo = options.echo;
    host.width = options.width;
    host.height = options.height;
    host.scriptFile = options.scriptFile;
    host.writableDir = options.writableDir;
    host.installDir = options.installDir;
    host.storeDemoAccount = options.storeDemoAccount;
    host.shotsDir = options.shotsDir;
    host.offerWallGems = options.offerWallGems;
    // An empty folder falls back to the default, which may itself be empty when no content folder
    // exists.
    host.contentDir = options.contentDir.empty() ? HostHarness::defaultContentDir() : options.contentDir;
    return host;
}

}  // namespace

std::string HostHarness::defaultContentDir() {
    std::error_code ignored;
    // With the error code passed in, a path that cannot be read counts as no folder instead of
    // throwing.
    return std::filesystem::is_directory(KRV_CONTENT_DIR, ignored) ? KRV_CONTENT_DIR : "";
}

HostHarness::HostHarness() : HostHarness(Options()) {}

HostHarness::HostHarness(Options options)
    : host_(std::make_unique<krvhost::DesktopHost>(hostOptions(options))) {}

HostHarness::~HostHarness() {
    // The host stops before the state is reset, so the game is no longer running on what gets
    // cleared; host_ itself is freed after this body.
    host_->shutdown();
    // What the played game left in models, holdings and screens' statics goes with it.
    KRV::resetLibraryState();
}

bool HostHarness::boot() {
    return host_->boot();
}

void HostHarness::runFrames(int count) {
    for (int i = 0; i < count; ++i) host_->runFrame();
}

bool HostHarness::runUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        host_->runFrame();
    }
    // The last frame may have made it true: with maxFrames 3, up to 3 frames run and 4 checks are
    // made.
    return predicate();
}

void HostHarness::tapNode(const g2d::Node* node, std::source_location where) {
    g2d::Vec2 point;
    // The failure is already recorded at the caller's line, and point is not set, so no tap is
    // sent.
    if (!fingerLandsOn(node, point, where)) return;
    const g2d::Vec2 screen = g2d::Director::getInstance()->convertToUI(point);
    tap(screen.x, screen.y);
}

bool HostHarness::dragIntoReach(const g2d::Node* node) {
    const auto onScreen = [](const g2d::Vec2& world) { return g2d::Director::getInstance()->convertToUI(world); };
    Finger finger;
    // The lambdas hold references to this call's locals, so the finger must not be kept after it
    // returns.
    finger.down = [&](const g2d::Vec2& at) { host_->touchDown(onScreen(at).x, onScreen(at).y); };
    finger.move = [&](const g2d::Vec2& at) { host_->touchMove(onScreen(at).x, onScreen(at).y); };
    finger.up = [&](const g2d::Vec2& at) { host_->touchUp(onScreen(at).x, onScreen(at).y); };
    finger.frames = [this](int count) { runFrames(count); };
    return krvtest::dragIntoReach(node, finger);
}

g2d::Node* HostHarness::runningScreen() const {
    g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    const auto& children = scene->getChildren();
    return children.empty() ? static_cast<g2d::Node*>(scene) : children.front();
}

g2d::UserDefault& HostHarness::settings() const {
    return *g2d::UserDefault::getInstance();
}

}  // namespace krvtest
