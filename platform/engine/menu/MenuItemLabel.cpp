/*
 * Builds a menu item around one child node and recolours that node as the item is switched off and
 * on. Both factories run initWithLabel, which passes the node to setLabel; that makes it a child,
 * copies its size to the item and records its colour. setEnabled later swaps the recorded colour
 * with the disabled one.
 */
#include "platform/engine/menu/MenuItemLabel.h"

namespace g2d {

namespace {

MenuItemLabel* finishCreate(MenuItemLabel* item, bool ok) {
    if (!ok) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemLabel();
    return finishCreate(item, item->initWithLabel(label, target, selector));
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    bool ok = item->initWithLabel(label, nullptr, nullptr);
    if (ok) item->setCallback(std::move(callback));
    return finishCreate(item, ok);
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector) {
    if (!label || !initWithTarget(target, selector)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label) {
        // Leaving the old parent may drop the last reference, so keep holds the node until
        // addChild has run.
        RefPtr<Node> keep(label);
        if (label->getParent()) label->removeFromParentAndCleanup(false);
        label->setAnchorPoint(Vec2(0, 0));
        addChild(label);
        setContentSize(label->getContentSize());
        colorBackup_ = label->getColor();
    }
    if (label_) removeChild(label_, true);
    label_ = label;
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change touches the colour: saving again while already disabled would store the
    // grey as the colour to restore.
    if (enabled != isEnabled() && label_) {
        if (enabled) {
            label_->setColor(colorBackup_);
        } else {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace g2d
