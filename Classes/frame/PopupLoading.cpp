/*
 * Shows a turning picture over the PopupLayer overlay and registers its own create() as the
 * factory behind the loading bar. A new spinner has no children yet: entering the stage builds the
 * overlay first and then the circle, which therefore draws above the dimming.
 */
#include "frame/PopupLoading.h"

#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"

namespace KRV {

PopupLoading* PopupLoading::create() {
    auto* spinner = new PopupLoading();
    if (!spinner->init()) {
        delete spinner;
        return nullptr;
    }
    return g2d::autoreleased(spinner);
}

void PopupLoading::installAsLoadingBar() {
    vu::setLoadingBarFactory([]() -> g2d::Node* { return PopupLoading::create(); });
}

PopupLoading::~PopupLoading() = default;

void PopupLoading::onEnter() {
    PopupLayer::onEnter();
    if (circle_ == nullptr) addTurningCircle();
}

void PopupLoading::addTurningCircle() {
    g2d::Sprite* circle = g2d::Sprite::create(kCircleImage);
    // A missing picture must not leave the player without the touch block.
    if (circle == nullptr) circle = g2d::Sprite::create();
    circle->setPosition(vu::contentCentre(this));
    circle->setScale(kCircleScale);
    addChild(circle);
    // Each turn of 360 degrees ends at the angle it started from, so the repeats join without a
    // visible jump.
    circle->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(kSecondsPerTurn, 360)));
    circle_ = circle;
}

}  // namespace KRV
