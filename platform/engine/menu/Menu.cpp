/*
 * Lets one finger at a time press the items of a menu. A touch that begins on a usable item is
 * tracked together with that item; moves switch the item's selection on and off, and the end of
 * the touch clears the tracking before it activates the item. The tracked item and touch are set
 * and cleared as a pair, so a non-null touch means there is an item. Leaving the scene or a
 * cancelled touch ends tracking without activation.
 */
#include "platform/engine/menu/Menu.h"

#include "platform/engine/touch/Touch.h"
#include "platform/engine/touch/TouchDispatcher.h"

namespace g2d {

namespace {

Menu* finishCreate(Menu* menu, bool ok) {
    if (!ok) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// The item's own flags; hidden ancestors are covered by isVisibleOnScreen().
bool isUsable(const MenuItem* item) {
    return item->isVisible() && item->isEnabled();
}

}  // namespace

Menu* Menu::create() {
    return create(std::vector<MenuItem*>());
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return finishCreate(menu, menu->initWithArray(items));
}

Menu* Menu::createWithItem(MenuItem* item) {
    return create(std::vector<MenuItem*>{item});
}

bool Menu::init() {
    return initWithArray({});
}

// Touches are enabled here before the menu is on a scene, so this just sets the flag and onEnter()
// does the registering.
bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    enabled_ = true;
    Size window = windowSize();
    // Puts the menu's origin at the window centre, so an item at (0, 0) appears in the middle.
    setPosition(window.width / 2, window.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::onExit() {
    // The touch in progress will not reach us any more.
    stopTracking();
    Layer::onExit();
}

// Registers as a targeted delegate whatever the touch mode says, because tracking relies on
// claiming single touches.
void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance().addTargetedDelegate(this, getTouchPriority(), isSwallowsTouches());
}

// ---- layout -----------------------------------------------------------------------------------

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    // Starts at minus one padding because the loop adds one per child, though gaps lie only
    // between children. Heights 20 and 30 with padding 5 give 55; y starts at 27.5 and the centres
    // land at 17.5 and -12.5. Hidden children take up room too.
    float height = -padding;
    for (const Node* child : children)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children) {
        float childHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - childHeight / 2);
        y -= childHeight + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    // The same scheme from left to right: widths 40 and 60 with padding 10 give 110, and centres
    // at -35 and 25.
    float width = -padding;
    for (const Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : children) {
        float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + childWidth / 2, 0);
        x += childWidth + padding;
    }
}

// ---- touches ----------------------------------------------------------------------------------

bool Menu::takesNewTouches() const {
    // A non-null tracked touch marks the menu as busy, so a second finger is turned away.
    return !trackedTouch_ && enabled_ && isVisibleOnScreen();
}

MenuItem* Menu::itemAt(const Vec2& location) const {
    const std::vector<Node*>& children = getChildren();
    // Drawn last is on top, so it is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not menu items are passed over and do not block items beneath them.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && isUsable(item) && item->containsWorldPoint(location)) return item;
    }
    return nullptr;
}

// The parent check is needed because the reference keeps an item alive even after it has been
// taken out of the menu.
bool Menu::isOverTrackedItem(const Touch* touch) const {
    const MenuItem* item = tracked_.get();
    return item && item->getParent() == this && isUsable(item) &&
           item->containsWorldPoint(touch->getLocation());
}

// The local reference keeps the item alive until unselected() has run. Tracking is cleared first,
// so an override of unselected() already finds the menu idle.
void Menu::stopTracking() {
    RefPtr<MenuItem> item = tracked_;
    tracked_.reset();
    trackedTouch_ = nullptr;
    if (item && item->isSelected()) item->unselected();
}

// Gives the answer ccTouchBegan() would give at this point, but changes no state.
bool Menu::claimsTouchAt(const Vec2& location) const {
    return takesNewTouches() && itemAt(location) != nullptr;
}

bool Menu::ccTouchBegan(Touch* touch) {
    MenuItem* item = takesNewTouches() ? itemAt(touch->getLocation()) : nullptr;
    if (!item) return false;
    // Tracking is set before selected() runs, so an override can already see it through
    // getTrackedItem().
    tracked_ = item;
    trackedTouch_ = touch;
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch) {
    if (touch != trackedTouch_) return;
    // Comparing with the current selection makes selected() and unselected() run once per
    // crossing, not on each move.
    bool over = isOverTrackedItem(touch);
    if (over && !tracked_->isSelected())
        tracked_->selected();
    else if (!over && tracked_->isSelected())
        tracked_->unselected();
}

void Menu::ccTouchEnded(Touch* touch) {
    if (touch != trackedTouch_) return;
    RefPtr<MenuItem> item = tracked_;
    // Checked again because the menu may have been disabled or hidden during the touch. It must
    // come before stopTracking(), which clears the tracked item.
    bool activates = enabled_ && isVisibleOnScreen() && isOverTrackedItem(touch);
    stopTracking();
    // Comes last and uses the local reference: the call-back may remove the menu, and no member is
    // read afterwards.
    if (activates) item->activate();
}

void Menu::ccTouchCancelled(Touch* touch) {
    if (touch == trackedTouch_) stopTracking();
}

}  // namespace g2d
