#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// The logo screen, the first screen of every run: the store logo (store build 0), the publisher's and
// the maker's logos and (store build 1) the age-rating page, one at a time, then the intro.
class SceneLogo : public g2d::Layer {
  public:
    static constexpr int kLogoTag = 1;
    static constexpr int kMarkTag = 2;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.0f;

    // A new scene holding a new screen layer, already made the current layer; the popup stack holds
    // only this screen.
    static g2d::Scene* scene();
    static SceneLogo* create();

    void onEnter() override;

    // The timed steps, in order; each replaces the picture shown before it.
    void googleLogo();
    void publisherLogo();
    void makerLogo();
    void gradeLogo();
    void endLogo();

    bool storeLogoFirst() const { return storeLogoFirst_; }

  protected:
    SceneLogo() = default;

  private:
    // Runs the step after the given seconds, on this layer's own timeline.
    void after(float seconds, void (SceneLogo::*step)());
    // The picture at the window centre, tagged as the logo, in place of the one shown before.
    g2d::Sprite* showCentred(const std::string& name);
    void addWhiteBackground();

    bool storeLogoFirst_ = false;
};

}  // namespace KRV
