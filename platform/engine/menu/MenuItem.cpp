/*
 * Holds a menu item's state and calls its listeners when it is activated. The creation paths all
 * pass through initialising with a target, where null means none, and a function call-back is
 * added on top. The menu switches selection as the finger moves and calls activation when it lifts
 * on the item. Selection here is just a flag, and subclasses can override the hooks to react to
 * it.
 */
#include "platform/engine/menu/MenuItem.h"

namespace g2d {

namespace {

// Shared by the create() variants; the functor chooses which init runs. It is called before this
// returns, so the lambdas may capture the caller's parameters by reference.
template <typename Item, typename Init>
Item* finishCreate(Item* item, Init init) {
    if (!init(item)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace

MenuItem* MenuItem::create() {
    return finishCreate(new MenuItem(), [](MenuItem* item) { return item->init(); });
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    return finishCreate(new MenuItem(),
                        [&](MenuItem* item) { return item->initWithTarget(target, selector); });
}

MenuItem* MenuItem::create(Callback callback) {
    return finishCreate(new MenuItem(),
                        [&](MenuItem* item) { return item->initWithCallback(std::move(callback)); });
}

bool MenuItem::init() {
    return initWithTarget(nullptr, nullptr);
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    target_ = target;
    selector_ = selector;
    enabled_ = true;
    selected_ = false;
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    // Clears target and selector, so the function is the sole listener until setTarget() is
    // called.
    if (!initWithTarget(nullptr, nullptr)) return false;
    callback_ = std::move(callback);
    return true;
}

// The function runs first, then the target's member; an item that has both calls both.
void MenuItem::activate() {
    if (!enabled_) return;
    // Kept alive through the call-backs, which may remove the item or its menu.
    RefPtr<MenuItem> self(this);
    if (callback_) {
        Callback callback = callback_;  // a call-back may replace itself
        callback(this);
    }
    // Read after the function has run, so a target it sets or clears already counts for this
    // activation.
    if (target_ && selector_) (target_->*selector_)(this);
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}
void MenuItem::setEnabled(bool enabled) {
    // Leaves the selection alone; the menu drops it on the next move or at the end of the touch.
    enabled_ = enabled;
}

// Replaces both together; a null in either one turns the target call off. The function call-back
// is not affected.
void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    target_ = target;
    selector_ = selector;
}

Rect MenuItem::rect() const {
    return boundingBox();
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // In the item's own space the box is its unscaled content size from the origin. An item 100
    // wide at scale 2 covers 200 in its parent, yet is still tested against 100 here.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

}  // namespace g2d
