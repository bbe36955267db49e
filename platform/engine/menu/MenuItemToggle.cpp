/*
 * Holds a list of menu items and shows the one at selectedIndex_ as its only sub-item child.
 * setSelectedIndex and activate change the index, and showSelected then swaps the child and takes
 * over its size. subItems_ owns a reference to each item, while shown_ merely remembers which one
 * is attached. Press state goes to the current item, enabled state to the whole list.
 */
#include "platform/engine/menu/MenuItemToggle.h"

namespace g2d {

namespace {

MenuItemToggle* finishCreate(MenuItemToggle* item, bool ok) {
    if (!ok) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace

MenuItemToggle* MenuItemToggle::create(Ref* target, SEL_MenuHandler selector,
                                       const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    return finishCreate(toggle, toggle->initWithItems(target, selector, items));
}

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    bool ok = toggle->initWithItems(nullptr, nullptr, items);
    if (ok) toggle->setCallback(std::move(callback));
    return finishCreate(toggle, ok);
}

bool MenuItemToggle::initWithItems(Ref* target, SEL_MenuHandler selector,
                                   const std::vector<MenuItem*>& items) {
    if (!initWithTarget(target, selector)) return false;
    for (MenuItem* item : items) addSubItem(item);
    selectedIndex_ = 0;
    // Does nothing if addSubItem has already attached the first item, because shown_ then equals
    // the selected one.
    showSelected();
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.emplace_back(item);
    if (subItems_.size() == 1) showSelected();
}

MenuItem* MenuItemToggle::selectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= subItems_.size() || index == selectedIndex_) return;
    selectedIndex_ = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    MenuItem* item = selectedItem();
    if (item == shown_) return;
    // The item is removed without cleanup because it may be shown again; its reference in
    // subItems_ keeps it alive meanwhile.
    if (shown_) removeChild(shown_, false);
    shown_ = item;
    if (!item) return;
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    addChild(item);
    Size size = item->getContentSize();
    setContentSize(size);
    // Places the item's anchor point in the middle of the toggle: a size of 80 by 40 gives (40,
    // 20).
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    // The empty check also protects the remainder below from a division by zero.
    if (!isEnabled() || subItems_.empty()) {
        MenuItem::activate();
        return;
    }
    // A call-back may release the toggle, so self keeps it alive until this method returns.
    RefPtr<MenuItemToggle> self(this);
    // Wraps at the end: with three items, index 2 becomes (2 + 1) % 3 = 0. A single item stays at
    // 0.
    setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so that one shown later already has the right state.
    for (const auto& item : subItems_) item->setEnabled(enabled);
}

}  // namespace g2d
