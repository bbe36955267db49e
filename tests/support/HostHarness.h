#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/desktop/DesktopHost.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"

namespace g2d {
class UserDefault;
}

namespace krvtest {

// Boots the library inside the desktop host, in process: headless, virtual clock, a fresh writable
// folder, the demo game server and (when the sample content was generated) the content server.
// Frames run on the test's thread, which is therefore the game thread.
class HostHarness {
  public:
    struct Options {
        int width = 640;
        int height = 960;
        std::string contentDir;  // empty: the generated sample content when it exists
        bool echo = false;
        std::string scriptFile;
        // Empty: fresh temporary folders, removed with the harness. A test that starts the game twice
        // on one device passes the same folders both times.
        std::string writableDir;
        std::string installDir;
        // The demo world's account key is stored before the start, so the game takes the title road.
        bool storeDemoAccount = true;
        // Where the host saves its screenshots; empty: none.
        std::string shotsDir;
        // The gems the host's offer wall reports when closed; -1: no offer wall.
        int offerWallGems = -1;
    };

    HostHarness();
    explicit HostHarness(Options options);
    ~HostHarness();

    // False (see error()) when the host could not start.
    bool boot();
    const std::string& error() const { return host_->error(); }

    void runFrames(int count);
    // Runs frames until the predicate holds (checked before each frame); false after maxFrames.
    bool runUntil(const std::function<bool()>& predicate, int maxFrames = 300);
    // The running screen: the scene's first child (the screen's layer), else the scene; may be null.
    g2d::Node* runningScreen() const;
    template <typename Screen>
    bool screenIs() const {
        return dynamic_cast<Screen*>(runningScreen()) != nullptr;
    }
    template <typename Screen>
    bool runUntilScreen(int maxFrames = 300) {
        return runUntil([this] { return screenIs<Screen>(); }, maxFrames);
    }

    void tap(float x, float y) { host_->tap(x, y); }
    // Taps where a finger would land on the node; a node no finger could reach fails the test.
    void tapNode(const g2d::Node* node, std::source_location where = std::source_location::current());
    // Drags the list holding the node until a finger could tap it; false when it never comes into reach.
    bool dragIntoReach(const g2d::Node* node);
    void pressBack() { host_->pressBack(); }
    void typeNextText(const std::string& text) { host_->typeNextText(text); }

    std::vector<krvserver::RecordedRequest> requests() const { return host_->gameServer().requests(); }
    bool requestSent(const std::string& path) const { return !host_->gameServer().requestsTo(path).empty(); }
    std::vector<krvhost::HostLog::Entry> hostCalls() const { return host_->log().entriesOf("call"); }
    size_t hostCallCount(const std::string& name) const { return host_->log().count("call", name); }
    g2d::UserDefault& settings() const;

    krvserver::GameServer& server() { return host_->gameServer(); }
    krvhost::HostServices& services() { return host_->services(); }
    krvhost::DesktopHost& host() { return *host_; }

    static std::string defaultContentDir();

  private:
    std::unique_ptr<krvhost::DesktopHost> host_;
};

}  // namespace krvtest
