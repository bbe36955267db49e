/*
 * Gives popup screens their shared scene set-up, black frame and close behaviour. makePopupScene
 * wraps a layer in a scene and pushes the screen's factory on the popup stack; cbClose takes that
 * entry off and shows the scene the stack then yields. The two must stay paired, or closing would
 * lead back to the popup itself.
 */
#include "frame/Popup.h"

#include <utility>

#include "Engine/ZR_Engine.h"
#include "frame/SheetPictures.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr int kBottomLeft = vu::kAlignBottom | vu::kAlignLeft;
constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;
const g2d::Color4B kBlack(0, 0, 0, 255);
const g2d::Size kStripSize(320, 35);
const g2d::Point kStripPosition(0, 445);
const g2d::Point kClosePosition(300, 460);

}  // namespace

g2d::Scene* Popup::makePopupScene(Popup* layer, PopupManager::SceneFactory self) {
    if (layer == nullptr) return nullptr;
    g2d::Scene* scene = g2d::Scene::create();
    scene->addChild(layer);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(layer);
    PopupManager::instance()->pushScene(std::move(self));
    return scene;
}

Popup::~Popup() = default;

void Popup::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    // onEnter can run more than once for the same layer, so the strip pointer doubles as the mark
    // that the frame is already there.
    if (titleStrip_ == nullptr) addFrame();
}

void Popup::addFrame() {
    const g2d::Size window = g2d::Director::getInstance()->getWinSize();
    vu::addLayerColor(this, kBlack, window, g2d::Point(0, 0), 0, kBottomLeft);
    titleStrip_ = vu::addMenuWithColorLayer(this, kBlack, kStripSize, kStripPosition, this,
                                            menu_selector(Popup::cbBackground), kFrameDepth, kBottomLeft,
                                            kStripTouchPriority);
    // The button's centre (300, 460) lies inside the strip, which spans y 445 to 480. Its priority
    // of -130 comes before the strip's -129, so it gets the touch first.
    closeButton_ = vu::addButton(
        this, SheetPictures::common(kCloseNormalModule), SheetPictures::common(kClosePressedModule), this,
        menu_selector(Popup::cbClose), kClosePosition, kFrameDepth, kCentred, kCloseTouchPriority, true);
}

void Popup::cbClose(g2d::Ref* sender) {
    (void)sender;
    PopupManager* stack = PopupManager::instance();
    stack->pop();
    // Without a scene below, no switch takes place and the current one stays up.
    if (g2d::Scene* below = stack->popScene()) ZR_ENGINE::ZR_Engine::changeScene(below);
}

void Popup::cbBackground(g2d::Ref* sender) {
    (void)sender;
}

}  // namespace KRV
