#pragma once

#include <vector>

#include "platform/engine/scene/Node.h"
#include "platform/engine/touch/KeypadDelegate.h"
#include "platform/engine/touch/StandardTouchDelegate.h"
#include "platform/engine/touch/TargetedTouchDelegate.h"

namespace g2d {

// How a layer takes touches: all touches of an event together (standard handler) or one touch at
// a time with claiming (targeted handler).
enum class TouchMode { AllAtOnce, OneByOne };

// A full-window node that can take touches and the device keys. It is placed by its origin and
// is as large as the window. Touch and key handling are registered only while the layer is on the
// running scene: on entering, and at once when switched on while it is there.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
  public:
    static constexpr int kDefaultTouchPriority = 0;

    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // --- touches -------------------------------------------------------
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Applies at once when the layer is registered; claims of touches in progress are kept.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers with the touch dispatcher in the layer's mode, priority and swallow flag.
    // Subclasses that register differently override it.
    virtual void registerWithTouchDispatcher();
    // Removes both kinds of registration.
    void unregisterWithTouchDispatcher();

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void ccTouchesBegan(const std::vector<Touch*>& touches) override;
    void ccTouchesMoved(const std::vector<Touch*>& touches) override;
    void ccTouchesEnded(const std::vector<Touch*>& touches) override;
    void ccTouchesCancelled(const std::vector<Touch*>& touches) override;

    // --- keys ----------------------------------------------------------
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void keyBackClicked() override;
    void keyMenuClicked() override;

  protected:
    Layer() = default;

    static Size windowSize();
    // True when this node and every ancestor are shown; hidden layers should let touches pass.
    bool isVisibleOnScreen() const;

  private:
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = kDefaultTouchPriority;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace g2d
