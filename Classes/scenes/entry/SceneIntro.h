#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The intro: a five-phase story on the first start of a device, on later starts its last phase only
// (the title picture). The tap on the title asks the server for its addresses, then the title screen
// (an account key is stored) or the new-account screen follows.
class SceneIntro : public SceneBase {
  public:
    static constexpr int kFullWindowPriority = -128;
    static constexpr float kPhase4Seconds = 3.0f;
    static constexpr float kPhase4FadeSeconds = 0.2f;
    static constexpr const char* kSeenKey = "intro";
    static constexpr const char* kPrivacyPolicyUrl = "https://www.tarnpix.example/privacy";

    static g2d::Scene* scene();
    static SceneIntro* create();
    // Starts decoding the intro's sheets while the screen before it shows, so its first frame
    // does not.
    static void preloadPictures();

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    void keyBackClicked() override;

    // The story, one phase per call; the argument is the tapping object, not used.
    void phase1(g2d::Ref* sender);
    void phase2(g2d::Ref* sender);
    void phase3(g2d::Ref* sender);
    void phase4(g2d::Ref* sender);
    void phase5(g2d::Ref* sender);
    void addCursor();
    void stoneIdle(g2d::Node* stone);
    void privacyPolicy(g2d::Ref* sender);
    void phaseGetAddr(g2d::Ref* sender);
    void ncbGetAddr(const std::string& error, const Json::Value& data);
    void next();

    int currentPhase() const { return phase_; }
    bool privacyPageOpened() const { return privacyPageOpened_; }
    // The privacy button of the title (English only); null elsewhere.
    vu::Button* privacyButton() const { return privacyButton_; }

  protected:
    SceneIntro() = default;

  private:
    void reapplyDesignResolution();
    void loadSpriteFrames();
    void startPhase(int phase);
    void addStoryBackground(const std::string& textKey);
    void addStoryText(const std::string& textKey);
    void addStone();
    void addRedPulse();
    void addFireflies();
    void addLeafBackground();
    void addFullWindowButton(g2d::SEL_MenuHandler handler, bool swallow);
    void addBurstStone();
    void addBurstBeads();
    void addBurstFlash();
    void addTitlePictures();
    void addCopyright();
    void addPrivacyButton();

    bool privacyPageOpened_ = false;
    int phase_ = 0;
    vu::Button* privacyButton_ = nullptr;
};

}  // namespace KRV
