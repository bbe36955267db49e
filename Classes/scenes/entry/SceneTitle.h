#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The title screen logs in with the account key stored on the device and runs the chain every log-in
// needs: the whole player state, then the push token; then the resource download follows. Every road
// back into the game (re-login, a long absence) passes here.
class SceneTitle : public SceneBase {
  public:
    // Steps of the after-login chain.
    static constexpr int kLoginSent = 0;
    static constexpr int kUserDataRequested = 11;
    static constexpr int kPushTokenSent = 12;
    static constexpr float kTipSeconds = 2.0f;
    static constexpr const char* kTapToStart = "Tap to start";
    static constexpr const char* kAccountKeySetting = "accountkey";
    static constexpr const char* kWaitForTapSetting = "tutorial";

    static int infoProgress;
    static void resetStatics() { infoProgress = kLoginSent; }

    // A new scene holding a new screen layer, already made the current layer; the popup stack holds
    // only this screen.
    static g2d::Scene* scene();
    static SceneTitle* create();

    // Push type sent with the token: store build 0 gives 2, build 1 gives 4, build 2 gives 3.
    static int pushTypeForStoreBuild(int storeBuild);

    void onEnter() override;
    void onExit() override;
    // A tap starts the log-in, unless one is already under way.
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    void keyBackClicked() override;

    void tick(float dt);
    void ncbGetInfo(const std::string& error, const Json::Value& data);

    g2d::LabelTTF* statusLabel() const { return status_; }
    bool isLoggingIn() const { return loggingIn_; }

  protected:
    SceneTitle() = default;

  private:
    void startLogin();
    void startLoginOnStage(float dt);
    void requestUserInfos();
    void requestPushToken();
    void clearDeliveredPushToken();
    void offerTapToRetry();
    void blinkStatus();

    g2d::LabelTTF* status_ = nullptr;
    bool loggingIn_ = false;
    std::string sentPushToken_;
};

}  // namespace KRV
