#pragma once

#include <string>

#include "platform/engine/base/Selectors.h"
#include "platform/engine/layer/Layer.h"

namespace vu {

// The game's touch button: shows its normal, pressed or disabled image, claims single touches at
// its own priority and calls its target when a press is released on it. A finger that travels
// more than kCancelDistance points cancels the press for good, so buttons inside scrolling lists
// do not fire while the list is dragged.
class Button : public g2d::Layer {
  public:
    static constexpr float kCancelDistance = 5.0f;

    // What a press is doing right now.
    enum PressState : int { kIdle = 0, kPressedInside = 1, kPressedOutside = 2 };

    static Button* buttonWithSprite(g2d::Node* normal, g2d::Node* pressed, g2d::Ref* target,
                                    g2d::SEL_MenuHandler handler, int priority, bool swallow);
    static Button* buttonWithSprite(g2d::Node* normal, g2d::Node* pressed, g2d::Node* disabled,
                                    g2d::Ref* target, g2d::SEL_MenuHandler handler, int priority,
                                    bool swallow);
    static Button* buttonWithGxLayer(g2d::Node* normalLayer, g2d::Node* pressedLayer, g2d::Ref* target,
                                     g2d::SEL_MenuHandler handler, int priority, bool swallow);

    ~Button() override;

    bool initWithSprite(g2d::Node* normal, g2d::Node* pressed, g2d::Node* disabled, g2d::Ref* target,
                        g2d::SEL_MenuHandler handler, int priority, bool swallow);

    void onEnter() override;

    bool claimsTouchAt(const g2d::Vec2& location) const override;
    bool ccTouchBegan(g2d::Touch* touch) override;
    void ccTouchMoved(g2d::Touch* touch) override;
    void ccTouchEnded(g2d::Touch* touch) override;
    void ccTouchCancelled(g2d::Touch* touch) override;

    void setOn();
    void setOff();
    bool getOnOff() const { return isOn_; }

    void setTargetAndHandler(g2d::Ref* target, g2d::SEL_MenuHandler handler);
    // The normal image when attached, else the pressed one when attached, else null.
    g2d::Node* getCurrentSprite() const;

    g2d::Node* getNormalImage() const { return normalImage_; }
    g2d::Node* getPressedImage() const { return pressedImage_; }
    g2d::Node* getDisabledImage() const { return disabledImage_; }
    int getPressState() const { return pressState_; }
    bool isTracking() const { return isTracking_; }

    // Effect played whenever a press ends; empty plays nothing.
    std::string clickSound;

  protected:
    Button() = default;

  private:
    g2d::Point inParent(const g2d::Vec2& location) const;
    bool isClippedAway(const g2d::Point& location) const;
    bool containsPoint(const g2d::Point& point) const;
    void showImageFor(int state);
    void attachOnly(g2d::Node* image);
    void detach(g2d::Node* image);
    bool isAttached(const g2d::Node* image) const;
    void endPress();

    // The images are held for the button's whole life, so leaving and re-entering a scene is safe.
    g2d::Node* normalImage_ = nullptr;
    g2d::Node* pressedImage_ = nullptr;
    g2d::Node* disabledImage_ = nullptr;
    bool isOn_ = true;
    bool isTracking_ = false;
    g2d::Point touchStart_;
    int pressState_ = kIdle;
    g2d::Ref* target_ = nullptr;
    g2d::SEL_MenuHandler handler_ = nullptr;
};

}  // namespace vu
