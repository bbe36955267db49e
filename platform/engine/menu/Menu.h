#pragma once

#include <vector>

#include "platform/engine/layer/Layer.h"
#include "platform/engine/menu/MenuItem.h"

namespace g2d {

// A layer of menu items that takes touches one at a time and swallows the ones it claims.
//
// A touch is claimed when it lands on an enabled, shown item while the menu and all its
// ancestors are shown and the menu is enabled. The item is selected while the finger is on it
// and activated when the finger lifts on it; lifting elsewhere activates nothing.
class Menu : public Layer {
  public:
    static constexpr int kDefaultHandlerPriority = -128;
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void onExit() override;

    void registerWithTouchDispatcher() override;
    // The same as setTouchPriority: the priority of the menu's touch registration.
    void setHandlerPriority(int priority) { setTouchPriority(priority); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Stacks the items about the menu's origin, top to bottom or left to right.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    bool claimsTouchAt(const Vec2& location) const override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    // The item the current touch began on, or null.
    MenuItem* getTrackedItem() const { return tracked_.get(); }

  protected:
    Menu() = default;

  private:
    // One finger at a time; a hidden or switched-off menu lets every touch pass.
    bool takesNewTouches() const;
    // The top-most enabled, shown item under a point in world space.
    MenuItem* itemAt(const Vec2& location) const;
    bool isOverTrackedItem(const Touch* touch) const;
    void stopTracking();

    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;  // kept: a call-back may remove it from the menu
    const Touch* trackedTouch_ = nullptr;
};

}  // namespace g2d
