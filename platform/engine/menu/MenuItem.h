#pragma once

#include <functional>

#include "platform/engine/base/Selectors.h"
#include "platform/engine/scene/Node.h"

namespace g2d {

// Something a menu can activate. It calls a target's member function and/or a function with
// itself as the sender. The target is not retained: it is normally the layer that owns the menu.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(Callback callback);
    bool init() override;
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);
    bool initWithCallback(Callback callback);

    // Runs the call-backs when enabled.
    virtual void activate();
    // Finger down on the item, and finger off it again.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    Ref* getTarget() const { return target_; }

    // The item's box in its parent's space.
    Rect rect() const;
    // Whether a point in world space lies on the item (its own space takes scale and rotation).
    bool containsWorldPoint(const Vec2& worldPoint) const;

  protected:
    MenuItem() = default;

  private:
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace g2d
