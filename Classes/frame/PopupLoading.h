#pragma once

#include "frame/PopupLayer.h"

namespace KRV {

// The loading spinner: a circle turning once a second over the dimmed, touch-swallowing overlay,
// shown while a request the player started is on its way. Shown and hidden only through
// vu::showLoadingBar and vu::hideLoadingBar.
class PopupLoading : public PopupLayer {
  public:
    static constexpr const char* kCircleImage = "loading_circle.png";
    static constexpr float kCircleScale = 0.5f;
    static constexpr float kSecondsPerTurn = 1.0f;

    static PopupLoading* create();
    // Makes vu::showLoadingBar build this spinner; called once at start-up (and by tests).
    static void installAsLoadingBar();

    ~PopupLoading() override;

    void onEnter() override;

    g2d::Node* getCircle() const { return circle_; }

  protected:
    PopupLoading() = default;

  private:
    void addTurningCircle();

    g2d::Node* circle_ = nullptr;
};

}  // namespace KRV
