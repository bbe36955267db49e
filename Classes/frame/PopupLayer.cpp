/*
 * Builds the overlay's touch shield when it first enters the stage: a menu with a single
 * window-sized item, so a tap anywhere lands on that item and ends in a callback that does
 * nothing.
 */
#include "frame/PopupLayer.h"

#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/menu/MenuItemSprite.h"

namespace KRV {

PopupLayer::~PopupLayer() = default;

void PopupLayer::onEnter() {
    g2d::Layer::onEnter();
    if (dimMenu_ == nullptr) addDimMenu();
}

void PopupLayer::cbBackground(g2d::Ref* sender) {
    (void)sender;
}

void PopupLayer::addDimMenu() {
    const g2d::Size window = windowSize();
    const g2d::Color4B dim(0, 0, 0, kDimAlpha);
    g2d::LayerColor* normal = g2d::LayerColor::create(dim, window.width, window.height);
    g2d::LayerColor* selected = g2d::LayerColor::create(dim, window.width, window.height);
    g2d::MenuItemSprite* item =
        g2d::MenuItemSprite::create(normal, selected, nullptr, this, menu_selector(PopupLayer::cbBackground));
    // With a centred anchor at this position just a quarter of the item would lie inside the
    // window.
    item->setAnchorPoint(g2d::Vec2(0, 0));
    item->setPosition(g2d::Point(0, 0));
    dimMenu_ = g2d::Menu::createWithItem(item);
    dimMenu_->setPosition(g2d::Point(0, 0));
    dimMenu_->setTouchPriority(kOverlayTouchPriority);
    addChild(dimMenu_, 0);
}

}  // namespace KRV
