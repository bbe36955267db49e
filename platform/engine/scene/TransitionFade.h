#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/scene/TransitionScene.h"

namespace g2d {

// Fades the window to a colour over the first half, swaps the scenes, and fades the colour away
// over the second half. The colour is a window-sized child node (getOverlay) that a renderer fills
// with its displayed colour and opacity.
class TransitionFade : public TransitionScene {
  public:
    static constexpr int kOverlayTag = 0x7ade;

    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    static TransitionFade* create(float duration, Scene* scene);

    void onExit() override;
    Node* getOverlay() const { return getChildByTag(kOverlayTag); }
    const Color3B& getFadeColor() const { return color_; }

  protected:
    TransitionFade() = default;
    void startTransition() override;
    void hideOutShowIn();

    Color3B color_ = Color3B::black();
};

}  // namespace g2d
