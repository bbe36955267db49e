/*
 * Draws a fixed screen with a background, three texts and two pack buttons, all added in
 * onEnter(). Both buttons run cbPack(), which fades into the card scene. No choice is kept or
 * passed on, so the screen holds no state of its own.
 */
#include "scenes/entry/SceneSelectStartPack.h"

#include "Engine/ZR_Engine.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/entry/SceneSelectStartCard.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr const char* kGroup = "SELECT_PACK";
constexpr int kCentre = vu::kAlignCenter;
// Centred on x = 160, this spans 10 to 310.
constexpr float kTextWidth = 300;
constexpr float kDescHeight = 40;

}  // namespace

g2d::Scene* SceneSelectStartPack::scene() {
    return screenScene(SceneSelectStartPack::create(), PopupStack::kStartOver, &SceneSelectStartPack::scene);
}

SceneSelectStartPack* SceneSelectStartPack::create() {
    return initialisedScreen(new SceneSelectStartPack(), kName);
}

void SceneSelectStartPack::onEnter() {
    // The base class enters first; touches are then enabled and the nodes added.
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    vu::addSprite(this, "krvUI_bg.png", g2d::Point(160, 240), 0, kCentre);
    // Texts wider than the window are squeezed or wrapped to it.
    vu::squeezeToWidth(vu::addLabel(this, vu::text(kGroup, "TITLE"), nullptr, 30, vu::kWhite,
                                    g2d::Point(160, 440), 1, kCentre),
                       kTextWidth);
    // Lies at depth 1, so the subtitle and description at depth 2 are drawn over it.
    vu::addSprite(this, SheetPictures::sprite(2, 2), g2d::Point(160, 300), 1, kCentre);
    vu::squeezeToWidth(vu::addLabel(this, vu::text(kGroup, "SUBTITLE"), nullptr, 20, vu::kWhite,
                                    g2d::Point(160, 320), 2, kCentre),
                       kTextWidth);
    // Given a box of 300 by 40, this text wraps inside it, whereas the title and subtitle stay on
    // one line and are squeezed.
    vu::addLabel(this, vu::text(kGroup, "DESC"), nullptr, 12, vu::kWhite, g2d::Point(160, 280),
                 g2d::Size(kTextWidth, kDescHeight), g2d::TextHAlignment::CENTER, 2, kCentre);
    // The buttons stand 60 to either side of the centre: 160 - 60 = 100 and 160 + 60 = 220.
    const struct {
        const char* caption;
        float x;
    } packs[] = {{"NORMAL_BTN", 100}, {"CASH_BTN", 220}};
    for (const auto& pack : packs) {
        vu::Button* button = vu::addButton(this, SheetPictures::sprite(0, 32), SheetPictures::sprite(0, 33),
                                           this, menu_selector(SceneSelectStartPack::cbPack),
                                           g2d::Point(pack.x, 140), 1, kCentre, -128, true);
        vu::addButtonCaption(button, vu::text(kGroup, pack.caption), nullptr, 12, vu::kWhite, 1);
    }
}

void SceneSelectStartPack::cbPack(g2d::Ref* /*sender*/) {
    // The sender is ignored, so both packs act alike. The next scene is built at once and shown
    // through a one-second fade over black.
    ZR_ENGINE::ZR_Engine::changeScene(
        g2d::TransitionFade::create(1, SceneSelectStartCard::scene(), g2d::Color3B(0, 0, 0)));
}

}  // namespace KRV
