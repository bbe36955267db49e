#pragma once

#include <cstdint>

#include "net/HttpCallbackDelegate.h"
#include "platform/engine/app/Application.h"

namespace KRV {
struct ScreenResolution;
}

// The game's application object: the start-up sequence at launch, and the log-out and log-in around
// the app's trips to the background. One exists for the life of the process.
class AppDelegate : public g2d::Application, public HttpCallbackDelegate {
  public:
    // Away longer than this, the game starts again at the title screen.
    static constexpr std::int64_t kRestartAfterSeconds = 7200;
    static constexpr double kFrameInterval = 1.0 / 30;

    AppDelegate();
    ~AppDelegate() override;

    // The one application object; none before the renderer has started.
    static AppDelegate* sharedAppDelegate() { return instance_; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The host's resume call.
    void resumeMusic();
    // The spinner that blocks touches while a request is on its way, and the holdings' seat changes
    // sent to the server: installed at start-up (and by screen tests, to run as the app does).
    static void installRequestFeedback();

    std::int64_t getBackgroundTime() const { return backgroundTime_; }

  private:
    void applyScreenResolution(const KRV::ScreenResolution& resolution);
    static void applySoundSettings();
    static void prepareScrollBars();
    static void startAnalytics();
    // No log-out or log-in while the player is on a host page, the resources are being brought up
    // to date or there is no session.
    static bool mayTouchSession();
    static void clearOneVisitFlag();

    static AppDelegate* instance_;

    std::int64_t backgroundTime_ = 0;
    bool wasInBackground_ = false;
};
