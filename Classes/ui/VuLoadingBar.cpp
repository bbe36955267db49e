/*
 * Puts a tagged overlay on a node, either a loading spinner or a dark layer that takes touches.
 * Both use kLoadingBarTag, so showing one removes the other from the same node, and hideLoadingBar
 * takes off whichever the current layer holds. The factory and the last spinner live in one static
 * state; that pointer only serves isVisibleLoadingBar.
 */
#include "ui/VuLoadingBar.h"

#include "Engine/ZR_Engine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/menu/MenuItemSprite.h"
#include "ui/ZRLog.h"

namespace vu {

namespace {

// Before the frame installs its spinner: a named layer, all the show/hide bookkeeping needs.
g2d::Node* createBareSpinner() {
    g2d::Layer* layer = g2d::Layer::create();
    layer->setName("PopupLoading");
    return layer;
}

struct LoadingBarState {
    LoadingBarFactory factory = createBareSpinner;
    // Only compared, never followed: the spinner's screen may have released it since.
    const g2d::Node* currentSpinner = nullptr;
};

// Built on first use, so the factory can be set during static initialisation whatever the order.
LoadingBarState& state() {
    static LoadingBarState loadingBar;
    return loadingBar;
}

// Removes the node's tagged child without cleanup; true when there was one.
bool removeTagged(g2d::Node* node) {
    g2d::Node* old = node->getChildByTag(kLoadingBarTag);
    if (old == nullptr) return false;
    node->removeChild(old, false);
    return true;
}

g2d::Layer* createBlackLayer() {
    const g2d::Size window = g2d::Director::getInstance()->getWinSize();
    // Alpha 119 of 255 lets a little over half of the scene show through. Normal and pressed share
    // the colour, so a press changes nothing to the eye.
    const g2d::Color4B black(0, 0, 0, kBlackLayerAlpha);
    g2d::LayerColor* normal = g2d::LayerColor::create(black, window.width, window.height);
    g2d::LayerColor* pressed = g2d::LayerColor::create(black, window.width, window.height);
    // No target and no handler: the item is there to take the touch, not to act on it.
    g2d::MenuItemSprite* item = g2d::MenuItemSprite::create(normal, pressed, nullptr, nullptr, nullptr);
    item->setAnchorPoint(g2d::Vec2(0, 0));
    item->setPosition(g2d::Point(0, 0));
    g2d::Menu* menu = g2d::Menu::createWithItem(item);
    menu->setPosition(g2d::Point(0, 0));
    menu->setTouchPriority(kBlackLayerPriority);
    g2d::Layer* holder = g2d::Layer::create();
    holder->addChild(menu);
    return holder;
}

}  // namespace

void setLoadingBarFactory(LoadingBarFactory factory) {
    state().factory = factory ? std::move(factory) : LoadingBarFactory(createBareSpinner);
}

void showLoadingBar(g2d::Node* node) {
    if (node == nullptr) return;
    // removeTagged takes off one child per call, so the old overlay has to go before the new one
    // comes; with two under one tag, a later hide would leave one behind.
    removeTagged(node);
    g2d::Node* spinner = state().factory();
    if (spinner == nullptr) return;
    state().currentSpinner = spinner;
    node->addChild(spinner, kLoadingBarDepth, kLoadingBarTag);
}

void hideLoadingBar() {
    if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer()) removeTagged(layer);
    state().currentSpinner = nullptr;
}

// True from the time a spinner is shown until the next hide or reset, even if the spinner's screen
// has gone meanwhile.
bool isVisibleLoadingBar() {
    return state().currentSpinner != nullptr;
}

void showblackLayer(g2d::Node* node) {
    ZRLog::log("SceneNewGame::showblackLayer >>");
    if (node == nullptr) return;
    ZRLog::log("SceneNewGame::showblackLayer 1");
    if (removeTagged(node)) ZRLog::log("SceneNewGame::showblackLayer 2");
    ZRLog::log("SceneNewGame::showblackLayer 3");
    node->addChild(createBlackLayer(), kBlackLayerDepth, kLoadingBarTag);
    ZRLog::log("SceneNewGame::showblackLayer 4");
    ZRLog::log("SceneNewGame::showblackLayer <<");
}

void resetLoadingBar() {
    state().currentSpinner = nullptr;
    state().factory = createBareSpinner;
}

}  // namespace vu
