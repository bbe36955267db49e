#pragma once

#include <json/json.h>

#include <string>

#include "net/HttpCallbackDelegate.h"
#include "platform/engine/layer/Layer.h"

class HttpConnector;

namespace KRV {

// Base of every screen that talks to the server. On stage it is the current layer and pumps the reply
// queue every frame: answered requests reach their receivers on the game thread, a lost answer opens
// the network alert, and every 101 pumped frames the world-boss banner is checked.
class SceneBase : public g2d::Layer, public HttpCallbackDelegate {
  public:
    static constexpr int kBannerCountStart = 100;
    static constexpr float kBannerHoldSeconds = 3.0f;
    static constexpr int kBannerDepth = 100;
    static constexpr float kBannerHeight = 48;
    static constexpr int kMissionDialogFontSize = 13;

    // The network alert is on screen (the stamina sync waits meanwhile).
    static bool _isVisibleNetworkRetry;
    // Pumped frames left until the next banner check; counts across screen switches.
    static int _timerCount;
    static void resetStatics();

    static SceneBase* create();
    ~SceneBase() override;

    void onEnter() override;
    void onExit() override;
    // The screens that want the back key override it.
    void keyBackClicked() override {}

    // The reply pump and the banner countdown, once per frame.
    void updateHttpCallback(float dt);
    // The two-button alert (RETRY, RELOGIN) bound to the failed connector, which it now owns. Opens on
    // the given node, else on the current layer, else on the running scene.
    static void runServerAlert(g2d::Node* node, HttpConnector* connector);
    // Target of a one-shot call: runs the connector's reply handling.
    void runHttpCallback(g2d::Node* node, void* connector);
    // Slides the world-boss banner in for hold seconds once the announced opening has come.
    void showTopAlarm(float hold);

    // Dialog handlers of the shared error policy.
    void cbSendLogin(g2d::Ref* sender);
    void ncbSendLogin(const std::string& error, const Json::Value& data);
    void cbReLogin(g2d::Ref* sender);
    void cbToMain(g2d::Ref* sender);

    // One dialog per newly completed mission, the later ones on top; then the list is emptied.
    void checkMissionComplete();
    void checkDailyMissionComplete() {}

  protected:
    SceneBase() = default;

  private:
    // False when the drain stopped at a lost answer (the alert opened).
    bool drainReplies();
    static void countDownBanner(SceneBase* screen);
    static bool worldBossOpeningHasCome();
    void addBanner(float hold);
};

}  // namespace KRV
