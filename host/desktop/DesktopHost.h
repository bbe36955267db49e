#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/desktop/FrameTimes.h"
#include "host/desktop/HostLog.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/HostServices.h"
#include "host/desktop/HttpsWorker.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/ScreenCheck.h"
#include "host/desktop/ScreenCheckLog.h"
#include "host/desktop/ScreenshotTaker.h"
#include "host/desktop/SdlWindow.h"
#include "host/desktop/Transport.h"
#include "host/server/ContentServer.h"
#include "host/server/GameServer.h"

namespace g2d {
class Node;
class SceneRenderer;
}  // namespace g2d

namespace krvhost {

// The phone app on the desktop: loads the library, hands it the surface, drives the frame loop at
// 30 frames a second, feeds it touches and the back key, and serves every host call. Headless runs
// use the virtual clock and wait for each HTTPS reply before the next frame, so they repeat exactly.
// One host at a time per process (the engine and the bridge are process-wide).
class ScriptPlayer;
class MonkeySoak;

class DesktopHost {
  public:
    static constexpr float kFrameSeconds = 1.0f / 30;

    struct Summary {
        int frames = 0;
        int sceneSwitches = 0;
        size_t hostCalls = 0;
        int requests = 0;
        int replies = 0;
        int failedReplies = 0;
        bool finishedByHost = false;
    };

    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Resets the engine and the bridge, sets up the folders, the servers and the host methods, then
    // calls the load hook and the renderer start. False, with the reason in error(), on failure.
    bool boot();
    // One frame: script commands, host answers, the HTTPS replies (headless), then the engine.
    void runFrame();
    // Frames until the count is reached, the library asked the host to finish, the script failed,
    // (with endWithScript) the script is done or the monkey saw a fault.
    Summary run();
    void shutdown();

    // Input, as the phone would give it; screen pixels with the origin at the top left.
    void tap(float x, float y);
    // One finger's phases, for the window's mouse.
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void tapNode(const g2d::Node* node);
    void pressBack();
    void typeNextText(const std::string& text) { services_->queueTypedText(text); }
    bool setStoreAnswer(const std::string& answer) { return services_->setStoreAnswer(answer); }
    bool setSocialAnswer(const std::string& answer) { return services_->setSocialAnswer(answer); }

    bool finished() const;
    // Why the script stopped the run, or "".
    const std::string& scriptFailure() const;
    // Every command of the script has been played (true without a script).
    bool scriptFinished() const;
    // Saves a screenshot of the running scene now (with --shots); the file written, or "".
    std::string takeShot(const std::string& name);
    // What the screen check found on the run's shots so far.
    const ScreenCheckLog& screenCheck() const { return *checkLog_; }
    // The monkey run of --monkey, or null.
    const MonkeySoak* monkey() const { return monkey_.get(); }
    const FrameTimes& frameTimes() const { return frameTimes_; }
    int frames() const { return frames_; }
    Summary summary() const;
    const std::string& error() const { return error_; }
    const HostOptions& options() const { return options_; }
    const std::string& writablePath() const { return writable_; }
    // The installed app folder (empty without content).
    const std::string& installPath() const { return install_; }

    krvserver::GameServer& gameServer() { return *gameServer_; }
    krvserver::ContentServer* contentServer() { return contentServer_.get(); }
    HostServices& services() { return *services_; }
    HostLog& log() { return log_; }
    const HostLog& log() const { return log_; }
    HttpsWorker& https() { return *https_; }
    // The desktop window, when the host runs with one.
    const SdlWindow* window() const { return window_.get(); }

  private:
    bool prepareFolders();
    bool prepareInstall();
    void storeDemoAccount();
    void waitForResourceRun();
    bool startContentServer();
    void seedDemoWorld();
    void restoreDemoWorld();
    std::string contentPart(const char* part) const;
    void resetProcessState();
    // True when the running scene changed since the last call.
    bool noteSceneSwitch();
    void noteShot(const std::string& file);
    bool prepareScreenCheck();
    void pace(double frameStart);
    bool openWindow();
    void takeWindowInput();
    void presentToWindow();

    HostOptions options_;
    std::string error_;
    std::string writable_;
    bool ownsWritable_ = false;
    // The writable folder was missing or empty when the host started.
    bool freshWritable_ = false;
    std::string install_;
    bool ownsInstall_ = false;
    bool booted_ = false;

    HostLog log_;
    std::unique_ptr<krvserver::GameServer> gameServer_;
    std::unique_ptr<krvserver::ContentServer> contentServer_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<HttpsWorker> https_;
    std::unique_ptr<HostServices> services_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<MonkeySoak> monkey_;
    FrameTimes frameTimes_;

    int frames_ = 0;
    int sceneSwitches_ = 0;
    const void* lastScene_ = nullptr;
    std::unique_ptr<ScreenshotTaker> shots_;
    ScreenCheck check_;
    std::unique_ptr<ScreenCheckLog> checkLog_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<g2d::SceneRenderer> windowRenderer_;
    bool windowClosed_ = false;
};

}  // namespace krvhost
