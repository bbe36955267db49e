#include "ui/Button.h"

#include <cmath>

#include "Engine/ZR_Sound.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/touch/Touch.h"
#include "ui/VuLayout.h"

namespace vu {

namespace {

void retainImage(g2d::Node*& slot, g2d::Node* image) {
    if (image) image->retain();
    slot = image;
}

void releaseImage(g2d::Node*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

}  // namespace

Button* Button::buttonWithSprite(g2d::Node* normal, g2d::Node* pressed, g2d::Ref* target,
                                 g2d::SEL_MenuHandler handler, int priority, bool swallow) {
    return buttonWithSprite(normal, pressed, nullptr, target, handler, priority, swallow);
}

Button* Button::buttonWithSprite(g2d::Node* normal, g2d::Node* pressed, g2d::Node* disabled, g2d::Ref* target,
                                 g2d::SEL_MenuHandler handler, int priority, bool swallow) {
    auto* button = new Button();
    if (!button->initWithSprite(normal, pressed, disabled, target, handler, priority, swallow)) {
        delete button;
        return nullptr;
    }
    return g2d::autoreleased(button);
}

Button* Button::buttonWithGxLayer(g2d::Node* normalLayer, g2d::Node* pressedLayer, g2d::Ref* target,
                                  g2d::SEL_MenuHandler handler, int priority, bool swallow) {
    return buttonWithSprite(normalLayer, pressedLayer, nullptr, target, handler, priority, swallow);
}

Button::~Button() {
    releaseImage(normalImage_);
    releaseImage(pressedImage_);
    releaseImage(disabledImage_);
}

namespace {

// A picture squeezed or grown by its scale makes a button of the size it is drawn, so the touch area
// and the layout match what the player sees.
g2d::Size drawnSize(const g2d::Node* image) {
    const g2d::Size size = image->getContentSize();
    return {size.width * std::fabs(image->getScaleX()), size.height * std::fabs(image->getScaleY())};
}

}  // namespace

bool Button::initWithSprite(g2d::Node* normal, g2d::Node* pressed, g2d::Node* disabled, g2d::Ref* target,
                            g2d::SEL_MenuHandler handler, int priority, bool swallow) {
    if (!g2d::Layer::init()) return false;
    // A missing picture leaves an empty, zero-sized image, so callers still get a button back.
    if (normal == nullptr) normal = g2d::Node::create();
    retainImage(normalImage_, normal);
    retainImage(pressedImage_, pressed);
    retainImage(disabledImage_, disabled);
    clickSound.clear();
    target_ = target;
    handler_ = handler;
    pressState_ = kIdle;
    isTracking_ = false;
    setContentSize(drawnSize(normal));
    setTouchMode(g2d::TouchMode::OneByOne);
    setSwallowsTouches(swallow);
    setTouchEnabled(true);
    setTouchPriority(priority);
    return true;
}

void Button::onEnter() {
    g2d::Layer::onEnter();
    setContentSize(drawnSize(normalImage_));
    for (g2d::Node* image : {normalImage_, pressedImage_, disabledImage_}) {
        if (image) image->setAnchorPoint(getAnchorPoint());
    }
    // Switched off without a disabled image: the normal look stays, as setOff leaves it.
    const bool showsDisabled = !isOn_ && disabledImage_ != nullptr;
    if (!showsDisabled && getCurrentSprite() == nullptr) attachOnly(normalImage_);
}

g2d::Point Button::inParent(const g2d::Vec2& location) const {
    const g2d::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(location) : location;
}

bool Button::containsPoint(const g2d::Point& point) const {
    return getRect(this).containsPoint(point);
}

// A list's rows scrolled past its clip are not drawn, so their buttons must not take touches either
// (a row above the list would answer a tap on the header over it).
bool Button::isClippedAway(const g2d::Point& location) const {
    for (const g2d::Node* node = getParent(); node != nullptr; node = node->getParent()) {
        const auto* clip = dynamic_cast<const g2d::ClippingNode*>(node);
        if (clip != nullptr && clip->isClippingEnabled() &&
            !clip->getWorldClippingRect().containsPoint(location))
            return true;
    }
    return false;
}

bool Button::claimsTouchAt(const g2d::Vec2& location) const {
    if (!isVisibleOnScreen() || !containsPoint(inParent(location)) || isClippedAway(location)) return false;
    // A disabled button still eats the touch when it swallows.
    return isOn_ ? !isTracking_ : isSwallowsTouches();
}

bool Button::ccTouchBegan(g2d::Touch* touch) {
    if (!claimsTouchAt(touch->getLocation())) return false;
    if (!isOn_) return true;
    pressState_ = kPressedInside;
    showImageFor(pressState_);
    isTracking_ = true;
    // The finger's travel is measured on the screen: inside a scrolling list the parent moves with
    // the finger, so parent coordinates would hide a drag.
    touchStart_ = touch->getLocation();
    return true;
}

void Button::ccTouchMoved(g2d::Touch* touch) {
    if (!isOn_ || !isTracking_) return;
    if (touch->getLocation().distance(touchStart_) > kCancelDistance) {
        isTracking_ = false;
        pressState_ = kIdle;
        showImageFor(pressState_);
        return;
    }
    pressState_ = containsPoint(inParent(touch->getLocation())) ? kPressedInside : kPressedOutside;
    showImageFor(pressState_);
}

void Button::ccTouchEnded(g2d::Touch* touch) {
    (void)touch;
    if (!isOn_ || !isTracking_) return;
    if (!clickSound.empty()) ZR_ENGINE::ZR_Sound::GetInstance()->playEffect(clickSound, false);
    const int endedState = pressState_;
    endPress();
    if (endedState == kPressedInside && target_ != nullptr && handler_ != nullptr) {
        (target_->*handler_)(this);
    }
}

// A cancelled touch ends the press like a release off the button, so the button is not left
// tracking a finger that will never lift.
void Button::ccTouchCancelled(g2d::Touch* touch) {
    (void)touch;
    if (isTracking_) endPress();
}

void Button::endPress() {
    pressState_ = kIdle;
    showImageFor(pressState_);
    isTracking_ = false;
}

void Button::setOn() {
    if (isOn_) return;
    isOn_ = true;
    if (disabledImage_) attachOnly(normalImage_);
}

void Button::setOff() {
    if (!isOn_) return;
    isOn_ = false;
    if (disabledImage_) attachOnly(disabledImage_);
}

void Button::setTargetAndHandler(g2d::Ref* target, g2d::SEL_MenuHandler handler) {
    target_ = target;
    handler_ = handler;
}

g2d::Node* Button::getCurrentSprite() const {
    if (isAttached(normalImage_)) return normalImage_;
    if (isAttached(pressedImage_)) return pressedImage_;
    return nullptr;
}

void Button::showImageFor(int state) {
    if (pressedImage_ == nullptr) return;
    detach(normalImage_);
    detach(pressedImage_);
    addChild(state == kPressedInside ? pressedImage_ : normalImage_);
}

void Button::attachOnly(g2d::Node* image) {
    detach(normalImage_);
    detach(pressedImage_);
    detach(disabledImage_);
    if (image) addChild(image);
}

// Detaching keeps the image's actions: it comes back with them.
void Button::detach(g2d::Node* image) {
    if (isAttached(image)) removeChild(image, false);
}

bool Button::isAttached(const g2d::Node* image) const {
    return image != nullptr && image->getParent() == this;
}

}  // namespace vu
