/*
 * Builds a page with three hell-gate party seats and sends a tap on one to the card picker. The
 * first entry fills the slots from UserInfo, using the seated card's view or an empty-seat
 * picture. A tap passes through the handler of its slot to openPicker, which stores the seat
 * number in SceneMyParty and then changes scene.
 */
#include "scenes/entry/SceneMyPageHellDeck.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/PopupManager.h"
#include "frame/PopupSelectCard.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/SceneMyParty.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"

namespace KRV {

namespace {
constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;
}

SceneMyPageHellDeck* SceneMyPageHellDeck::create() {
    return initialisedScreen(new SceneMyPageHellDeck(), kName);
}

// A real scene, so the page can be shown and its slots used.
g2d::Scene* SceneMyPageHellDeck::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMyPageHellDeck::scene);
}

// Returns nullptr for a number outside 0 to 2, and also before the first onEnter, since the array
// starts out zeroed.
vu::Button* SceneMyPageHellDeck::getSlotButton(int slot) const {
    return slot >= 0 && slot < kSlotCount ? slots_[static_cast<std::size_t>(slot)] : nullptr;
}

void SceneMyPageHellDeck::onEnter() {
    SceneTabMenuBase::onEnter();
    // Entering again finds slot 0 filled and keeps the existing buttons, so no second row is
    // stacked on top.
    if (!slots_[0]) addSlots();
}

void SceneMyPageHellDeck::addSlots() {
    // A menu handler receives no slot number, so the position in this array must match the slot
    // its method passes to openPicker.
    const std::array<g2d::SEL_MenuHandler, kSlotCount> handlers = {
        menu_selector(SceneMyPageHellDeck::cbSelectParty1),
        menu_selector(SceneMyPageHellDeck::cbSelectParty2),
        menu_selector(SceneMyPageHellDeck::cbSelectParty3)};
    const float middle = ZR_ENGINE::ZR_Engine::WIN_SIZE.height / 2;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Card* seated = UserInfo::instance()->getHellGateParty(slot);
        g2d::Node* picture = seated ? seated->createCardView(4)
                                    : static_cast<g2d::Node*>(SheetPictures::common(kEmptySlotModule));
        // The slots are centred at x 60, 160 and 260, halfway up the window.
        slots_[static_cast<std::size_t>(slot)] = vu::addButton(
            this, picture, this, handlers[static_cast<std::size_t>(slot)],
            g2d::Point(60 + 100 * static_cast<float>(slot), middle), 0, kCentred, kSlotTouchPriority, false);
    }
}

void SceneMyPageHellDeck::onExit() {
    SceneTabMenuBase::onExit();
}

void SceneMyPageHellDeck::ccTouchesBegan(const std::vector<g2d::Touch*>& touches) {
    (void)touches;
}

void SceneMyPageHellDeck::openPicker(int slot) {
    // Stored before PopupSelectCard::scene() runs, so the seat is already known while the picker
    // is built.
    SceneMyParty::m_iPartyIndex = slot;
    ZR_ENGINE::ZR_Engine::changeScene(PopupSelectCard::scene());
}

void SceneMyPageHellDeck::cbSelectParty1(g2d::Ref* sender) {
    (void)sender;
    openPicker(0);
}

void SceneMyPageHellDeck::cbSelectParty2(g2d::Ref* sender) {
    (void)sender;
    openPicker(1);
}

void SceneMyPageHellDeck::cbSelectParty3(g2d::Ref* sender) {
    (void)sender;
    openPicker(2);
}

}  // namespace KRV
