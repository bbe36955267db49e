/*
 * Ties a window-sized node to the touch and keypad dispatchers for as long as it is running. The
 * setters store their flags at any time; entering the scene registers from those flags and leaving
 * it unregisters, while the flags stay set for the next entry. Changes made while running go to
 * the dispatchers at once. The touch and key handlers here do nothing, so subclasses override
 * those they need.
 */
#include "platform/engine/layer/Layer.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/touch/KeypadDispatcher.h"
#include "platform/engine/touch/TouchDispatcher.h"

namespace g2d {

// Returns an autoreleased layer, which the caller must retain or add to a parent to keep, or null
// when init fails.
Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // The position then places the bottom-left corner, while the anchor set below stays at the
    // centre for scaling and rotation.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The window size is read once here; a later change of it does not resize the layer.
    setContentSize(windowSize());
    return true;
}

void Layer::onEnter() {
    // Registered before the children enter, so a child at the same priority is asked first.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::getInstance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::getInstance().removeDelegate(this);
    Node::onExit();
}

// ---- touches ----------------------------------------------------------------------------------

void Layer::setTouchEnabled(bool enabled) {
    // Keeps a repeated call from registering the layer twice.
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off the running scene the flag is enough, because onEnter() reads it.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    // The old registration goes first, and the new mode must be stored before registering again,
    // since registration picks the handler kind from it.
    bool reregister = touchEnabled_ && isRunning();
    if (reregister) unregisterWithTouchDispatcher();
    touchMode_ = mode;
    if (reregister) registerWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    TouchDispatcher& dispatcher = TouchDispatcher::getInstance();
    // The layer is both kinds of delegate, and the casts choose which one is meant. Both are
    // updated because a subclass may register as a kind that differs from the touch mode.
    dispatcher.setPriority(priority, static_cast<TargetedTouchDelegate*>(this));
    dispatcher.setPriority(priority, static_cast<StandardTouchDelegate*>(this));
}

void Layer::setSwallowsTouches(bool swallows) {
    // Stored as well as passed on, so the next registration uses it too.
    swallowsTouches_ = swallows;
    TouchDispatcher::getInstance().setSwallowsTouches(this, swallows);
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& dispatcher = TouchDispatcher::getInstance();
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else
        dispatcher.addStandardDelegate(this, touchPriority_);
}

// Takes out both kinds whatever the mode, so it also undoes an override that registers in its own
// way.
void Layer::unregisterWithTouchDispatcher() {
    TouchDispatcher& dispatcher = TouchDispatcher::getInstance();
    dispatcher.removeTargetedDelegate(this);
    dispatcher.removeStandardDelegate(this);
}

bool Layer::ccTouchBegan(Touch* touch) {
    (void)touch;
    // Declines the touch; a subclass returns true to claim it.
    return false;
}

void Layer::ccTouchMoved(Touch* touch) {
    (void)touch;
}
void Layer::ccTouchEnded(Touch* touch) {
    (void)touch;
}
void Layer::ccTouchCancelled(Touch* touch) {
    (void)touch;
}
// The all-at-once counterparts, used when the layer is registered as a standard delegate.
void Layer::ccTouchesBegan(const std::vector<Touch*>& touches) {
    (void)touches;
}
void Layer::ccTouchesMoved(const std::vector<Touch*>& touches) {
    (void)touches;
}
void Layer::ccTouchesEnded(const std::vector<Touch*>& touches) {
    (void)touches;
}
void Layer::ccTouchesCancelled(const std::vector<Touch*>& touches) {
    (void)touches;
}

Size Layer::windowSize() {
    return Director::getInstance()->getWinSize();
}

// One hidden ancestor is enough for false. Whether the layer is on the running scene is not
// checked.
bool Layer::isVisibleOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// ---- keys -------------------------------------------------------------------------------------

void Layer::setKeypadEnabled(bool enabled) {
    // Works like setTouchEnabled(): no double registration, and off the scene just the flag
    // changes.
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        KeypadDispatcher::getInstance().addDelegate(this);
    else
        KeypadDispatcher::getInstance().removeDelegate(this);
}

// Empty, so a subclass can handle one key without having to define the other.
void Layer::keyBackClicked() {}
void Layer::keyMenuClicked() {}

}  // namespace g2d
