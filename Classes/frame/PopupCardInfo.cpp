/*
 * Shows one owned card and runs its sale, promotion to leader, fusion and item slots. The opener
 * stores the card's key, scene() wraps a new popup, and the first onEnter looks the card up and
 * builds the screen. A sale or a promotion first asks through the popup's dialog; the confirming
 * button then runs the handler that sends the request, and the reply reports back in the same
 * dialog. Handlers look the card up again, because time passes between question, answer and reply.
 * Seat replies find the popup through current(), while fusion and the item picker change the
 * scene.
 */
#include "frame/PopupCardInfo.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/Item.h"
#include "data/UserInfo.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PopupCardFusion.h"
#include "frame/PopupDialog.h"
#include "frame/PopupSelectItem.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestCard.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionMoveInB.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;  // 36
constexpr int kLeftMiddle = vu::kAlignMiddle | vu::kAlignLeft;  // 20
constexpr int kBottomLeft = vu::kAlignBottom | vu::kAlignLeft;  // 24
constexpr int kStatsFrame = 3;
const g2d::Point kCardCorner(65, 195);
const g2d::Size kCardSpace(190, 250);
constexpr int kBarModule = 49;
constexpr int kButtonNormalModule = 64;
constexpr int kButtonPressedModule = 65;
constexpr float kWornItemScale = 0.68f;
constexpr float kItemPickerSlideSeconds = 0.3f;
// An alpha of 136 out of 255 is a little over half opaque, so the panel shows through the slot.
const g2d::Color4B kSlotRed(255, 0, 0, 136);
const g2d::Size kSlotSize(48, 47);
const std::array<g2d::Point, 2> kSlotPoints = {g2d::Point(195, 110), g2d::Point(250, 110)};
// The centres of the slot squares, for pictures placed by their middle: 195 + 48 / 2 = 219 and 110
// + 47 / 2 = 133.5, rounded to 134. If a slot moves or changes size, its point here must follow.
const std::array<g2d::Point, 2> kWornItemPoints = {g2d::Point(219, 134), g2d::Point(274, 134)};

// Returns a reference so that callers can assign the pointer as well as read it. The pointer
// doesn't own the popup: onEnter sets it, and onExit and the destructor clear it.
PopupCardInfo*& liveInstance() {
    static PopupCardInfo* instance = nullptr;
    return instance;
}

using vu::text;

// Slot 0 is the first item and any other number reads as the second, so callers keep to 0 and 1.
// Null means the slot is empty.
Item* wornItem(const Card* card, int slot) {
    return slot == 0 ? card->getItem1() : card->getItem2();
}

}  // namespace

std::string PopupCardInfo::m_selectedCard;
int PopupCardInfo::m_selectedSlot = 0;

// After this selectedCard() gives null until an opener stores a key, and current() gives null
// until a popup enters the stage.
void PopupCardInfo::resetStatics() {
    m_selectedCard.clear();
    m_selectedSlot = 0;
    liveInstance() = nullptr;
}

g2d::Scene* PopupCardInfo::scene() {
    return makePopupScene(create(), &PopupCardInfo::scene);
}

// Null when init fails. Otherwise the popup is autoreleased, so the caller must hand it to a
// parent or retain it before the pool is drained.
PopupCardInfo* PopupCardInfo::create() {
    auto* popup = new PopupCardInfo();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    return g2d::autoreleased(popup);
}

PopupCardInfo* PopupCardInfo::current() {
    return liveInstance();
}

PopupCardInfo::~PopupCardInfo() {
    // Another popup may have registered itself in the meantime; its entry must survive the end of
    // this one.
    if (liveInstance() == this) liveInstance() = nullptr;
}

Card* PopupCardInfo::selectedCard() {
    // With no key stored there is nothing to look up, and callers treat this like a card that is
    // gone.
    if (m_selectedCard.empty()) return nullptr;
    return UserInfo::instance()->getCardByKey(m_selectedCard);
}

g2d::Sprite* PopupCardInfo::getItemPicture(int slot) const {
    // The range test keeps the index inside the two-element array. Null also comes back for a slot
    // without an item and before the popup is built.
    return slot == 0 || slot == 1 ? itemPictures_[static_cast<std::size_t>(slot)] : nullptr;
}

void PopupCardInfo::onEnter() {
    Popup::onEnter();
    // Done on each entry, ahead of the built_ test, because onExit clears the pointer: a popup
    // that returns to the stage must be found again by late seat replies.
    liveInstance() = this;
    if (built_) return;
    // Set before the lookup, so a later entry can't add a second set of labels and buttons, nor
    // close the popup twice.
    built_ = true;
    Card* card = selectedCard();
    if (!card) {
        // Sold or fused away while a screen above it was shown.
        ZRLog::log("PopupCardInfo: card %s is gone", m_selectedCard.c_str());
        cbClose(this);
        return;
    }
    build(card);
}

void PopupCardInfo::onExit() {
    if (liveInstance() == this) liveInstance() = nullptr;
    Popup::onExit();
}

void PopupCardInfo::build(Card* card) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    vu::addLabel(this, card->name, nullptr, 18, vu::kYellow, g2d::Point(160, window.height - 20), kFrameDepth,
                 kCentred);
    addCardPicture(card);
    // The popup owns this frame object through a unique_ptr and must keep it as long as the panel
    // is shown. It is made before the texts and buttons because nodes of equal depth are drawn in
    // the order they were added.
    statsFrame_ = SheetPictures::frame(this, SheetPictures::kCommonSheet, kStatsFrame, g2d::Point(160, 115));
    vu::addLabel(this, card->description, nullptr, 12, vu::kWhite, g2d::Point(160, 24), g2d::Size(300, 100),
                 g2d::TextHAlignment::LEFT, 0, 0);
    addStats(card);
    addActions();
    addItemSlots(card);
}

// The large picture stands on (65, 195) and fills the space between the stats panel and the name,
// whatever size the card's frame comes in.
void PopupCardInfo::addCardPicture(Card* card) {
    g2d::Node* picture = card->createCardView(2);
    vu::scaleToFit(picture, kCardSpace);
    // With the anchor at the lower left, the position names that corner and scaling leaves it in
    // place.
    picture->setAnchorPoint(g2d::Vec2(0, 0));
    picture->setPosition(kCardCorner);
    addChild(picture);
    cardPicture_ = picture;
}

void PopupCardInfo::addStats(const Card* card) {
    vu::addLabel(this, vu::formatText("Lv %d", card->level), nullptr, 14, vu::kWhite, g2d::Point(15, 167), 0,
                 kLeftMiddle);
    vu::addLabel(this, vu::formatText("%d", card->totalATK), nullptr, 14, vu::kWhite, g2d::Point(35, 144), 0,
                 kLeftMiddle);
    vu::addLabel(this, vu::formatText("%d", card->def), nullptr, 14, vu::kWhite, g2d::Point(35, 118), 0,
                 kLeftMiddle);
    vu::addLabel(this, vu::formatText("%d", card->totalHP), nullptr, 14, vu::kWhite, g2d::Point(110, 144), 0,
                 kLeftMiddle);
    g2d::Sprite* bar = SheetPictures::common(kBarModule);
    // Anchored on its left edge, the bar shrinks towards the left and fills to the right.
    bar->setAnchorPoint(g2d::Vec2(0, 0));
    bar->setPosition(g2d::Point(47, 164));
    // The bar's width is the share of experience gained: 30 of 120 gives 0.25, a quarter of the
    // full bar. The casts keep the fraction, and a needed amount of zero or less gives an empty
    // bar instead of a division by zero.
    bar->setScaleX(card->neededExp > 0 ? static_cast<float>(card->exp) / static_cast<float>(card->neededExp)
                                       : 0.0f);
    addChild(bar);
}

void PopupCardInfo::addActions() {
    struct Action {
        const char* key;
        g2d::SEL_MenuHandler handler;
        g2d::Point point;
    };
    // The order matters: getSellButton, getLeaderButton and getFusionButton read places 0, 1 and 2
    // of the array filled from this table.
    const std::array<Action, 3> actions = {{
        {"SELL", menu_selector(PopupCardInfo::cbSellDialog), g2d::Point(60, 77)},
        {"LEADER", menu_selector(PopupCardInfo::cbLeaderDialog), g2d::Point(160, 77)},
        {"FUSION", menu_selector(PopupCardInfo::cbFusion), g2d::Point(260, 77)},
    }};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actionButtons_[i] = vu::addButtonWithString(
            this, SheetPictures::common(kButtonNormalModule), SheetPictures::common(kButtonPressedModule),
            text("CARD", actions[i].key), nullptr, 18, vu::kBlack, this, actions[i].handler, actions[i].point,
            0, kCentred, kButtonTouchPriority, false);
    }
}

void PopupCardInfo::addItemSlots(const Card* card) {
    const std::array<g2d::SEL_MenuHandler, 2> handlers = {menu_selector(PopupCardInfo::cbSlot1),
                                                          menu_selector(PopupCardInfo::cbSlot2)};
    for (std::size_t slot = 0; slot < handlers.size(); ++slot) {
        // The square is a button whether or not an item is worn; openItemPicker decides what a tap
        // does.
        vu::addButton(this, g2d::LayerColor::create(kSlotRed, kSlotSize.width, kSlotSize.height), nullptr,
                      this, handlers[slot], kSlotPoints[slot], 0, kBottomLeft, kButtonTouchPriority, false);
        const Item* item = wornItem(card, static_cast<int>(slot));
        // An empty slot keeps its bare square, and its entry in itemPictures_ stays null.
        if (!item) continue;
        g2d::Sprite* picture = item->createItemView();
        picture->setScale(kWornItemScale);
        picture->setPosition(kWornItemPoints[slot]);
        // Added after the square, so the item is drawn on top of it.
        addChild(picture);
        itemPictures_[slot] = picture;
    }
}

// Reuses one dialog, so a new message replaces the last one. A null handler makes a message whose
// button does no more than close it.
void PopupCardInfo::showDialog(int kind, const std::string& titleKey, const std::string& content,
                               g2d::SEL_MenuHandler handler) {
    if (!dialog_) {
        dialog_ = PopupDialog::create();
        // Adding it to a popup on stage makes the dialog enter and build its parts. The popup
        // holds it as a child from here on, which is why a plain pointer is enough.
        addChild(dialog_, kDialogDepth);
        dialog_->setVisible(false);
    }
    dialog_->setType(kind);
    // Must follow setType, which clears the target of the first action; in the other order the
    // confirming button would close the dialog and do nothing else.
    dialog_->setAction(1, handler ? this : nullptr, handler);
    dialog_->setTitle(text("CARD", titleKey.c_str()));
    dialog_->setContent(content);
    dialog_->setVisible(true);
}

// --- sale -----------------------------------------------------------------------------------------

void PopupCardInfo::cbSellDialog(g2d::Ref* sender) {
    (void)sender;
    Card* card = selectedCard();
    if (!card) return;
    // isQuestParty gives the card's seat, counted from 0, or -1 when it has none. A seated card
    // can't be sold, the leader on seat 0 included.
    if (UserInfo::instance()->isQuestParty(card) >= 0) {
        showDialog(PopupDialog::kAlert, "SELL", text("CARD", "SELL_REJECT_PARTY"), nullptr);
        return;
    }
    showDialog(PopupDialog::kConfirm, "SELL",
               vu::formatText(text("CARD", "SELL_CONFIRM"), card->name, card->price),
               menu_selector(PopupCardInfo::cbSell));
}

void PopupCardInfo::cbSell(g2d::Ref* sender) {
    (void)sender;
    const Card* card = selectedCard();
    // Seated since the question was asked: the refusal stands.
    if (!card || UserInfo::instance()->isQuestParty(card) >= 0) return;
    // Stays up until ncbSell, which takes it down before it looks at the error, so a failed sale
    // doesn't leave it on screen.
    vu::showLoadingBar(this);
    HttpRequest::Card::sell(LoginInfoModel::inst().key, card->key, this,
                            httpcallback_selector(PopupCardInfo::ncbSell));
}

void PopupCardInfo::ncbSell(const std::string& error, const Json::Value& data) {
    (void)data;
    vu::hideLoadingBar();
    if (!error.empty()) {
        // The shared error policy has shown its dialog; the card is still the player's.
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    UserInfo::instance()->sortCardList(0);
    // The card shown is sold, so the OK button is wired to the popup's own cbClose: confirming the
    // message also leaves this screen.
    showDialog(PopupDialog::kOK, "SELL", text("CARD", "SELL_SUCCESS"), menu_selector(Popup::cbClose));
}

// --- leader ---------------------------------------------------------------------------------------

void PopupCardInfo::cbLeaderDialog(g2d::Ref* sender) {
    (void)sender;
    const Card* card = selectedCard();
    if (!card) return;
    // Seat 0 is the leader's. A card on another seat may still be promoted, so this test is for
    // equality where the sale's is for 0 or more.
    if (UserInfo::instance()->isQuestParty(card) == 0) {
        showDialog(PopupDialog::kAlert, "LEADER",
                   vu::formatText(text("CARD", "LEADER_REJECT_ALREADY"), card->name), nullptr);
        return;
    }
    showDialog(PopupDialog::kConfirm, "LEADER", vu::formatText(text("CARD", "LEADER_CONFIRM"), card->name),
               menu_selector(PopupCardInfo::cbLeader));
}

void PopupCardInfo::cbLeader(g2d::Ref* sender) {
    (void)sender;
    Card* card = selectedCard();
    if (!card) return;
    // The key is copied because the reply comes later, when this Card object may have been
    // replaced by a rebuilt list.
    const std::string key = card->key;
    const int seat = UserInfo::instance()->isQuestParty(card);
    // A card with no seat (-1) goes straight to seat 0. A card on seat 2 takes two requests: seat
    // 2 is emptied, and once that has succeeded the card is put on seat 0.
    if (seat <= 0) {
        seatAsLeader(key);
        return;
    }
    // Its old seat is emptied first, so the card never sits twice and the old leader leaves the party.
    UserInfo::instance()->setQuestParty(seat, nullptr, [key](const std::string& error) {
        // The callback captures the key and not the popup, which may be gone by now. If emptying
        // the seat failed, the chain stops here and the leader is not changed.
        if (error.empty()) seatAsLeader(key);
    });
}

// Static, because it can run from a reply after the popup has been destroyed. The card is looked
// up afresh and the step is dropped if it is no longer owned.
void PopupCardInfo::seatAsLeader(const std::string& cardKey) {
    Card* card = UserInfo::instance()->getCardByKey(cardKey);
    if (!card) return;
    UserInfo::instance()->setQuestParty(0, card, [cardKey](const std::string& error) {
        // A refusal has been taken back and shown by the shared policy.
        if (!error.empty()) return;
        // The popup on stage now may be a different one showing another card, so the key is passed
        // along instead of being read from the selection.
        if (PopupCardInfo* popup = current()) popup->showLeaderSuccess(cardKey);
    });
}

void PopupCardInfo::showLeaderSuccess(const std::string& cardKey) {
    const Card* card = UserInfo::instance()->getCardByKey(cardKey);
    // The promotion has already succeeded, so a card that has since gone costs the message its
    // name and nothing more.
    const std::string name = card ? card->name : std::string();
    showDialog(PopupDialog::kAlert, "LEADER", vu::formatText(text("CARD", "LEADER_SUCCESS"), name), nullptr);
}

// --- fusion and item slots ------------------------------------------------------------------------

void PopupCardInfo::cbFusion(g2d::Ref* sender) {
    (void)sender;
    Card* card = selectedCard();
    // Once a scene change has begun, further taps on fusion or an item slot are ignored; a second
    // tap would start a second change.
    if (!card || leaving_) return;
    leaving_ = true;
    // The fusion slots are static and outlast a screen, so earlier choices are cleared before this
    // card takes slot 0. Both calls come before the scene is made.
    PopupCardFusion::clear();
    PopupCardFusion::setSlot(0, card);
    ZR_ENGINE::ZR_Engine::changeScene(PopupCardFusion::scene());
}

void PopupCardInfo::cbSlot1(g2d::Ref* sender) {
    (void)sender;
    openItemPicker(0);
}

void PopupCardInfo::cbSlot2(g2d::Ref* sender) {
    (void)sender;
    openItemPicker(1);
}

void PopupCardInfo::openItemPicker(int slot) {
    // Stored before the checks, so it names the last slot tapped even when no picker opens.
    m_selectedSlot = slot;
    const Card* card = selectedCard();
    if (!card || leaving_) return;
    // A worn item stays shown: taking it off is the item screens' work.
    if (wornItem(card, slot)) return;
    leaving_ = true;
    g2d::Scene* picker = PopupSelectItem::scene();
    if (slot == 0) {
        ZR_ENGINE::ZR_Engine::changeScene(picker);
    } else {
        // The second slot's picker slides in from the bottom over 0.3 seconds; the first slot's is
        // shown without this transition.
        ZR_ENGINE::ZR_Engine::changeScene(g2d::TransitionMoveInB::create(kItemPickerSlideSeconds, picker));
    }
}

}  // namespace KRV
