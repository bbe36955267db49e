/*
 * Builds the page where the player composes an offer for a friend's card, and sends it. The offer
 * lives in static fields (mySuggestType, mySuggestValue, mySuggestCardKey), so it outlasts the
 * scene when rebuild() or the card list replaces it, while the keypad's running value belongs to
 * the instance. Choosing gem or gold opens the keypad, and closing that keeps or drops the amount
 * and rebuilds the page; choosing a card leaves for the card list. Once offerComplete() holds, OK
 * leads to a confirm dialog and then to the request, and a successful reply turns to the player's
 * own offers.
 */
#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sprite.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/TradeListModels.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestTrade.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/social/SceneTrade.h"
#include "scenes/social/SocialCallbacks.h"
#include "scenes/social/SocialPalette.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using namespace SocialPalette;

constexpr int kTradeSheet = 8;
constexpr int kKeyModule = 294;
constexpr int kKeyPressedModule = 295;
constexpr int kEraseModule = 296;
constexpr int kGoldModule = 231;
constexpr int kGemModule = 232;
constexpr int kKeypadDepth = 29;
// The shade sits at -128 and its keys at -129: the lower number is asked first, so a key gets a
// touch before the shade swallows it.
constexpr int kKeypadPriority = -128;
constexpr int kKeyPriority = -129;
constexpr unsigned char kKeypadOpacity = 220;
constexpr float kKeypadFadeSeconds = 0.4f;
const g2d::Color3B kDisabled(110, 110, 110);
// The middle of the 320 by 120 top cell. The shorter cells reuse it as a plain offset, so there it
// lies above their middle: in the 90-high cell, -35 puts the buttons at y 25.
const g2d::Point kCentre(160, 60);

std::string text(const char* key) {
    return vu::text("TRADE", key);
}

// A missing sheet or module gives an empty sprite rather than null, so callers can use the result
// unchecked; keyPicture recognises the empty one by its width.
g2d::Sprite* sheetPicture(int module) {
    ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kTradeSheet);
    g2d::Sprite* picture = sheet ? sheet->createGxSprite(module) : nullptr;
    return picture ? picture : g2d::Sprite::create();
}

// A key of the keypad; without its sheet a plain key of the same size, so it still takes touches.
g2d::Node* keyPicture(int module, unsigned char shade) {
    g2d::Sprite* picture = sheetPicture(module);
    if (picture->getContentSize().width >= 1) return picture;
    return g2d::LayerColor::create(g2d::Color4B(shade, shade, shade, 255), 70, 30);
}

using SocialCallbacks::tagOf;

// The friend's card the offer is for, or null when the list no longer has it.
const TradeInfoModel* askedCard() {
    // The pointer leads into the model's own vector and is good only until that list changes, so
    // each method looks the card up again instead of keeping it.
    return SocialCallbacks::recordAt(TradeFriendListModel::inst().list, SceneTrade::curCardIndex);
}

// The digit on a key, "C" on clear; the erase key shows its picture instead.
std::string keyCaption(int tag) {
    if (tag == SceneTrade::kKeyErase) return std::string();
    if (tag == SceneTrade::kKeyClear) return text("INPUT_CLEAR");
    return vu::formatText("%d", tag);
}

vu::TableNode* cell(vu::TableView* list, float height) {
    vu::TableNode* node = vu::TableNode::create();
    node->setContentSize(g2d::Size(320, height));
    list->push_back(node);
    return node;
}

}  // namespace

// mySuggestValue has two meanings: a card id for kOfferCard, an amount for gem and gold. A gem
// offer of 250 is complete; a card offer still at -1, or one without its key, is not, and
// kOfferNone fails whatever the value.
bool SceneTrade::offerComplete() {
    if (askedCard() == nullptr) return false;
    if (mySuggestType == kOfferCard) return !mySuggestCardKey.empty() && mySuggestValue > 0;
    return (mySuggestType == kOfferGem || mySuggestType == kOfferGold) && mySuggestValue > 0;
}

void SceneTrade::showTradeRequest() {
    const TradeInfoModel* asked = askedCard();
    if (asked == nullptr) {
        // Index -1 can't name a row, so this call is made for its other outcome, the notice and
        // the rebuild. The return then keeps the null card from being read below.
        rowStillListed(-1, 0);
        return;
    }
    vu::TableNode* top = cell(list_, 120);
    // Above the card asked for, whose picture reaches up to the nickname's line.
    vu::addLabel(top, asked->nick, nullptr, 14, kWhite, kCentre + g2d::Point(-70, 46), 2, vu::kAlignCenter);
    g2d::Node* picture = Card::createCardView(asked->cardId, 4);
    if (picture) {
        vu::setAnchorAlignment(picture, vu::kAlignCenter, kCentre + g2d::Point(-70, -10));
        top->addChild(picture, 1);
    }
    vu::addSpriteFrame(top, "trade_icon.png", kCentre + g2d::Point(0, -10), 1, vu::kAlignCenter);
    vu::addLabel(top, text("MY_SUGGESTION"), nullptr, 14, kWhite, kCentre + g2d::Point(70, 46), 1,
                 vu::kAlignCenter);
    vu::addSpriteFrame(top, "trade_blank_box.png", kCentre + g2d::Point(70, -10), 1, vu::kAlignCenter);
    // Drawn at depth 2 over the blank box at depth 1, so the box stays visible as a placeholder
    // while nothing has been chosen.
    addOfferSummary(top);
    addOfferCells();
}

void SceneTrade::addOfferSummary(g2d::Node* top) {
    if (mySuggestType == kOfferCard && !mySuggestCardKey.empty()) {
        if (g2d::Node* offered = Card::createCardView(mySuggestValue, 4)) {
            vu::setAnchorAlignment(offered, vu::kAlignCenter, kCentre + g2d::Point(70, -10));
            top->addChild(offered, 2);
        }
        return;
    }
    if ((mySuggestType == kOfferGem || mySuggestType == kOfferGold) && mySuggestValue > 0) {
        vu::addSpriteFrame(top, mySuggestType == kOfferGem ? "icon_biggem.png" : "icon_biggold.png",
                           kCentre + g2d::Point(70, 10), 2, vu::kAlignCenter);
        vu::addLabel(top, formatAmount(mySuggestValue), nullptr, 12, kWhite, kCentre + g2d::Point(70, -30), 2,
                     vu::kAlignCenter);
    }
}

void SceneTrade::addOfferCells() {
    vu::TableNode* choose = cell(list_, 90);
    vu::addLabel(choose, text("TRADE_REQUSET_DES"), nullptr, 14, kWhite, kCentre + g2d::Point(0, 20), 1,
                 vu::kAlignCenter);
    GameData::addBlueButton(choose, vu::text("BUTTON", "CARD"), this,
                            menu_selector(SceneTrade::cbSuggestCardToCard), kCentre + g2d::Point(-100, -35),
                            1, vu::kAlignCenter, kKeyPriority, false);
    // Each button's tag is the offer type that cbShowInputPopup reads back, and x is its offset
    // from the centre: with CARD at -100 the three stand at 60, 160 and 260.
    const struct {
        const char* caption;
        int tag;
        float x;
    } amounts[] = {{"GEM", kOfferGem, 0}, {"GOLD", kOfferGold, 100}};
    for (const auto& amount : amounts) {
        vu::Button* button = GameData::addBlueButton(
            choose, vu::text("BUTTON", amount.caption), this, menu_selector(SceneTrade::cbShowInputPopup),
            kCentre + g2d::Point(amount.x, -35), 1, vu::kAlignCenter, kKeyPriority, false);
        if (button) button->setTag(amount.tag);
    }
    vu::TableNode* send = cell(list_, 100);
    vu::addLabel(send, text("TRADE_REQUSET_WARNING"), nullptr, 14, kWhite, kCentre + g2d::Point(0, 5), 1,
                 vu::kAlignCenter);
    offerOk_ = GameData::addBlueButton(
        send, vu::text("BUTTON", "OK"), this, menu_selector(SceneTrade::cbDialogSuggestConfirm),
        kCentre + g2d::Point(0, -35), 1, vu::kAlignCenter, kKeyPriority, false);
    // An offer not yet complete has nothing to send.
    if (offerOk_ && !offerComplete()) {
        // Without a target the button still takes touches, but its release calls nothing. This is
        // decided once, as the page is built, so a changed offer needs a rebuild before OK works.
        offerOk_->setTargetAndHandler(nullptr, nullptr);
        if (g2d::Node* face = offerOk_->getNormalImage()) face->setColor(kDisabled);
    }
}

void SceneTrade::cbSuggestCardToCard(g2d::Ref* /*sender*/) {
    // The old value and key are cleared together with the change of type. Otherwise a gem amount
    // left in mySuggestValue would be read as a card id.
    mySuggestType = kOfferCard;
    mySuggestValue = -1;
    mySuggestCardKey.clear();
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneMyPageCardList::type = kCardListOffer;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPageCardList::scene());
}

void SceneTrade::cbShowInputPopup(g2d::Ref* sender) {
    const int kind = tagOf(sender);
    // tagOf gives -1 for a sender that is not a node, and that is turned away here too, before the
    // offer is touched.
    if (kind != kOfferGem && kind != kOfferGold) return;
    mySuggestType = kind;
    // The type is set before the keypad opens because cbInputButton picks its cap by it; the value
    // stays at -1, an incomplete offer, until OK is pressed.
    mySuggestValue = -1;
    openKeypad(kind);
}

void SceneTrade::openKeypad(int offerType) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* shade = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), window.width, window.height);
    shade->runAction(g2d::FadeTo::create(kKeypadFadeSeconds, kKeypadOpacity));
    // The shade is itself a button covering the window from its lower left corner. It has no
    // handler and swallows touches; the keypad's parts are its children, so they are placed in
    // window coordinates.
    vu::Button* pad = vu::addButton(this, shade, nullptr, nullptr, nullptr, g2d::Point(0, 0), kKeypadDepth,
                                    vu::kAlignBottom | vu::kAlignLeft, kKeypadPriority, true);
    keypad_ = pad;
    inputValue_ = 0;
    vu::addSpriteFrame(pad, "trade_input_box.png", g2d::Point(160, 240), 1, vu::kAlignCenter);
    valueLabel_ = vu::addLabel(pad, "0", nullptr, 24, kWhite, g2d::Point(235, 308), 500,
                               vu::kAlignRight | vu::kAlignMiddle);
    vu::addSprite(pad, sheetPicture(offerType == kOfferGem ? kGemModule : kGoldModule), g2d::Point(260, 308),
                  2, vu::kAlignCenter);
    vu::addLabel(pad, text("INPUT_VALUE"), nullptr, 14, kTopicGold, g2d::Point(160, 388), 2,
                 vu::kAlignCenter);
    vu::addLabel(pad, text("INPUT_DES"), nullptr, 12, kWhite, g2d::Point(160, 350), 2, vu::kAlignCenter);
    addKeypadKeys(pad);
    vu::Button* cancel = GameData::addRedButton(
        pad, vu::text("BUTTON", "CANCEL"), this, menu_selector(SceneTrade::cbHideInputPopup),
        g2d::Point(100, 105), 2, vu::kAlignCenter, kKeyPriority, false);
    // The two buttons share cbHideInputPopup, which tells them apart by tag: 0 drops the amount, 1
    // keeps it.
    if (cancel) cancel->setTag(0);
    vu::Button* ok = GameData::addBlueButton(pad, vu::text("BUTTON", "OK"), this,
                                             menu_selector(SceneTrade::cbHideInputPopup),
                                             g2d::Point(220, 105), 2, vu::kAlignCenter, kKeyPriority, false);
    if (ok) ok->setTag(1);
}

void SceneTrade::addKeypadKeys(g2d::Node* pad) {
    for (int n = 0; n < 12; ++n) {
        // Three columns 80 apart and four rows 35 apart, filled from the top left. For n = 4 the
        // column is 1 and the row 1, so the key lies at (160, 225) and carries the digit 5.
        const g2d::Point at(160.0f + 80.0f * static_cast<float>(n % 3) - 80.0f,
                            260.0f - 35.0f * static_cast<float>(n / 3));
        vu::Button* key = vu::addButton(pad, keyPicture(kKeyModule, 220), keyPicture(kKeyPressedModule, 160),
                                        this, menu_selector(SceneTrade::cbInputButton), at, 2,
                                        vu::kAlignCenter, kKeyPriority, false);
        if (key == nullptr) continue;
        // The bottom row is erase, 0, clear. The digit 0 needs its own case, since n + 1 would
        // give 11 there, which is the clear key's tag.
        const int tag = n == 9 ? kKeyErase : n == 10 ? 0 : n == 11 ? kKeyClear : n + 1;
        if (n == 9) vu::addSprite(key, sheetPicture(kEraseModule), g2d::Point(0, 0), 1, vu::kAlignCenter);
        const std::string caption = keyCaption(tag);
        key->setTag(tag);
        // A button's children are placed from its centre.
        if (!caption.empty())
            vu::addLabel(key, caption, nullptr, 18, kBlack, g2d::Point(0, 0), 1, vu::kAlignCenter);
    }
}

void SceneTrade::cbInputButton(g2d::Ref* sender) {
    const AccountModel& account = AccountModel::inst();
    // Gems are capped by the account's cash and gold by its money. A negative balance counts as 0,
    // so it never reaches keypadValue as a cap.
    const int cap = mySuggestType == kOfferGem ? account.cash : account.money;
    inputValue_ = keypadValue(inputValue_, tagOf(sender), cap < 0 ? 0 : cap);
    if (valueLabel_) valueLabel_->setString(formatAmount(inputValue_));
}

void SceneTrade::cbHideInputPopup(g2d::Ref* sender) {
    // OK with 0 still showing is treated like cancel. Both reset the type as well as the value, so
    // the rebuilt page shows no half-made offer.
    if (tagOf(sender) == 1 && inputValue_ > 0) {
        mySuggestValue = inputValue_;
    } else {
        mySuggestValue = -1;
        mySuggestType = kOfferNone;
    }
    rebuild();
}

void SceneTrade::cbDialogSuggestConfirm(g2d::Ref* /*sender*/) {
    const TradeInfoModel* asked = askedCard();
    // The card or the offer may be gone by the time of the press, so both are tested again here,
    // and once more in cbSuggestRequest after the dialog has been answered.
    if (asked == nullptr || !offerComplete()) return;
    const std::string askedName = cardName(asked->cardId);
    std::string question;
    if (mySuggestType == kOfferCard)
        question = vu::formatText(text("REQUEST_CONFIRM_CARD"), cardName(mySuggestValue), askedName);
    else
        question =
            vu::formatText(text(mySuggestType == kOfferGem ? "REQUEST_CONFIRM_GEM" : "REQUEST_CONFIRM_MONEY"),
                           formatAmount(mySuggestValue), askedName);
    PopupDialog::addConfirmDialog(this, "", question, this, menu_selector(SceneTrade::cbSuggestRequest));
}

void SceneTrade::cbSuggestRequest(g2d::Ref* /*sender*/) {
    const TradeInfoModel* asked = askedCard();
    if (asked == nullptr || !offerComplete()) return;
    const std::string& key = LoginInfoModel::inst().key;
    const auto reply = httpcallback_selector(SceneTrade::ncbSuggestRequest);
    vu::showLoadingBar(this);
    // A card offer is sent by mySuggestCardKey, not by the card id in mySuggestValue, which serves
    // only the picture and the dialog's text. The card asked for is named by its frCode and pos in
    // all three requests.
    if (mySuggestType == kOfferCard)
        HttpRequest::Trade::requestByCard(key, asked->frCode, asked->pos, mySuggestCardKey, this, reply);
    else if (mySuggestType == kOfferGem)
        HttpRequest::Trade::requestByGem(key, asked->frCode, asked->pos, mySuggestValue, this, reply);
    else
        HttpRequest::Trade::requestByMoney(key, asked->frCode, asked->pos, mySuggestValue, this, reply);
}

void SceneTrade::ncbSuggestRequest(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    // The mode is set before the rebuild, since it decides which page the new scene loads.
    mode = kMyOffers;
    rebuild();
}

void SceneTrade::cbBack(g2d::Ref* /*sender*/) {
    // The mode is static and would otherwise still name the offer page after this scene is left.
    mode = kFriendCards;
    GameData::getInstance()->goPrevPage();
}

}  // namespace KRV
