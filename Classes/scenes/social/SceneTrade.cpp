/*
 * Runs the trade screen, which shows the player's own slots with the offers received, the friends'
 * cards, the offers sent with their results, or the page for making an offer. The static mode
 * picks the page; onEnter builds an empty list and header, then loadPage sends the requests whose
 * reply handlers fill the list from the trade models. Row buttons carry an index as their tag,
 * which goes through an optional dialog into a request. A tab press or a finished action ends in
 * rebuild, which replaces the scene, so whatever must outlive it is held in statics.
 */
#include "scenes/social/SceneTrade.h"

#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sprite.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/TradeListModels.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestTrade.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/social/SocialCallbacks.h"
#include "scenes/social/SocialPalette.h"
#include "scenes/social/TabStrip.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

// The page to show. It is static because rebuild creates a new SceneTrade, which has to open on
// the page the old one chose. The first three values are also the tab numbers that addHeader
// compares with.
int SceneTrade::mode = 0;
// Has two uses: on the player's own page it is the slot that was pressed, and for the offer page
// it is the row of the friend's card in TradeFriendListModel.
int SceneTrade::curCardIndex = 0;
// The row whose dialog is open. Which list it counts in depends on that dialog: received offers,
// sent requests or results.
int SceneTrade::curListIndex = 0;
// This and the two fields below describe the offer being prepared. kOfferNone, -1 and an empty key
// together mean that nothing has been chosen yet.
int SceneTrade::mySuggestType = kOfferNone;
int SceneTrade::mySuggestValue = -1;
std::string SceneTrade::mySuggestCardKey;

namespace {

using namespace SocialPalette;

constexpr float kWidth = 320;
// Used for the cards in the rows and for those in the slots, so both appear at the same size.
constexpr float kCardScale = 0.64f;
constexpr int kTradeSheet = 8;
constexpr int kEmptySlotModule = 173;
constexpr float kTabFromTop = 76;
constexpr float kTopicHeight = 31;
constexpr float kNoticeHeight = 66;
// A minimum, as are the two heights above: addCell raises a cell to its background's height when
// the picture is taller.
constexpr float kTradeRowHeight = 110;
constexpr float kSpliterFromTop = 112;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;

struct TradeTab {
    const char* caption;
    g2d::SEL_MenuHandler handler;
};

// In the order of the modes 0 to 2, since a tab is lit when its place in this table equals mode.
const TradeTab kTabs[] = {
    {"TRADE_MY_TRADE", menu_selector(SceneTrade::cbTabMyTrade)},
    {"TRADE_LIST", menu_selector(SceneTrade::cbTabTradeList)},
    {"TRADE_CURRENT", menu_selector(SceneTrade::cbTabCurTrade)},
};

using SocialCallbacks::loginKey;
using SocialCallbacks::recordAt;
using SocialCallbacks::tagOf;
using vu::text;

// The card picture of a list row, scaled to the row.
g2d::Node* rowCard(int cardId) {
    g2d::Node* picture = Card::createCardView(cardId, 4);
    // An empty node stands in for a missing picture, so callers can align and add the result
    // without a null check.
    if (picture == nullptr) picture = g2d::Node::create();
    picture->setScale(kCardScale);
    return picture;
}

}  // namespace

// Puts every static back to its starting value: the first page, index 0 and no offer prepared.
void SceneTrade::resetStatics() {
    mode = 0;
    curCardIndex = 0;
    curListIndex = 0;
    mySuggestType = kOfferNone;
    mySuggestValue = -1;
    mySuggestCardKey.clear();
}

SceneTrade* SceneTrade::create() {
    return initialisedScreen(new SceneTrade(), kName);
}

g2d::Scene* SceneTrade::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneTrade::scene);
}

// Replaces the whole scene rather than refreshing the list. The new screen passes through onEnter,
// so a page that lists server data requests it again.
void SceneTrade::rebuild() {
    ZR_ENGINE::ZR_Engine::changeScene(SceneTrade::scene());
}

// Groups the digits by thousands. The lower groups are padded with zeros to three digits, so
// 1000005 becomes "1,000,005" and 12345 becomes "12,345", while 999 stays as it is.
std::string SceneTrade::formatAmount(int amount) {
    if (amount > 999999)
        return vu::formatText("%d,%03d,%03d", amount / 1000000, amount / 1000 % 1000, amount % 1000);
    if (amount > 999) return vu::formatText("%d,%03d", amount / 1000, amount % 1000);
    return vu::formatText("%d", amount);
}

// Gives the number after one key press, without touching any state. With value 12, key 5 gives
// 125, or 100 if cap is 100, and erase gives 1. Erase and clear are tested first, so they still
// work on a value above kKeypadLimit, where further digits are ignored. That limit is tested
// before the multiplication and so bounds value * 10.
int SceneTrade::keypadValue(int value, int key, int cap) {
    if (key == kKeyErase) return value / 10;
    if (key == kKeyClear) return 0;
    if (key < 0 || key > 9 || value > kKeypadLimit) return value;
    const int typed = value * 10 + key;
    return typed > cap ? cap : typed;
}

// Limits a UTF-8 message to kMessageBytes bytes, not letters. If a three-byte letter starts on the
// last byte allowed, typed[end] is its second byte; the loop steps back once to the letter's first
// byte, and the cut drops the letter whole. The index is valid because longer strings alone get
// this far.
std::string SceneTrade::boundedMessage(const std::string& typed) {
    if (typed.size() <= kMessageBytes) return typed;
    std::size_t end = kMessageBytes;
    // Back up over continuation bytes so the cut falls between letters.
    while (end > 0 && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) --end;
    return typed.substr(0, end);
}

// An id without a base card gives an empty name, so texts built from it still format.
std::string SceneTrade::cardName(int cardId) {
    const BaseCard* card = GameData::getInstance()->getBaseCard(cardId);
    return card ? card->name : std::string();
}

void SceneTrade::onEnter() {
    // Loaded before anything is built, because the header and the rows take their pictures from
    // these sheets by frame name.
    for (const char* sheet : {"common.plist", "shop.plist", "quest.plist", "number.plist", "trade.plist",
                              // The tab pictures and the offer page's title bar.
                              "fuse.plist", "battle_new.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Set ahead of the base class's onEnter, so that the frame is entered with this tab already
    // chosen.
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    showTabMenu();
    const g2d::Size window = windowSize();
    list_ = vu::TableView::create();
    // Starting at 56 and 160 shorter than the window, the list ends 104 below the top. The
    // splitter's centre is at 112, so it lies 8 inside the list's area.
    list_->initWithSize(g2d::Size(kWidth, window.height - 160));
    list_->setPosition(g2d::Point(0, 56));
    list_->setGap(5);
    vu::addClippedList(this, list_, 1);
    addHeader();
    // Needs list_ to exist, since the offer page is built within this call, without waiting for a
    // reply from loadPage's switch.
    loadPage();
    GameData::getInstance()->setPrevPage(kName, 0);
}

void SceneTrade::onExit() {
    SceneTabMenuBase::onExit();
}

void SceneTrade::addHeader() {
    const g2d::Size window = windowSize();
    const float y = window.height - kTabFromTop;
    // The offer page belongs to no tab, so it gets a title bar with a back button in place of the
    // strip.
    if (mode == kOfferPage) {
        g2d::Node* title = g2d::Node::create();
        // The title's parts are placed relative to this point, so the back button's -148 is x 12
        // in a window 320 wide.
        title->setPosition(g2d::Point(window.width / 2, y));
        addChild(title, 2);
        vu::addSpriteFrame(title, "topic_with_back.png", g2d::Point(20, 0), 0, vu::kAlignCenter);
        vu::addButton(title, SheetPictures::cachedFrame("button_back.png"),
                      SheetPictures::cachedFrame("button_back_down.png"), this,
                      menu_selector(SceneTrade::cbBack), g2d::Point(-148, 0), 1, kLeftMiddle, kRowPriority,
                      true);
        vu::addLabel(title, text("TRADE", "TRADE_REQUEST"), nullptr, 14, kDimCaption, g2d::Point(15, 0), 1,
                     vu::kAlignCenter);
    } else {
        // Centres of three equal columns, the outer two moved 5 towards the middle. In a window
        // 320 wide they are about 58, 160 and 262.
        const float xs[] = {window.width / 6 + 5, window.width / 2, window.width - window.width / 6 - 5};
        TabStrip::Look look;
        look.picture = "topic_tab1d3";
        look.priority = kTabPriority;
        look.swallow = true;
        for (int tab = 0; tab < 3; ++tab)
            TabStrip::addGroupTab(this, look, text("TRADE", kTabs[tab].caption), mode == tab, this,
                                  kTabs[tab].handler, g2d::Point(xs[tab], y));
    }
    // Under the list, so a tall splitter never hides the top row's labels.
    vu::addSpriteFrame(this, "topic_spliter.png", g2d::Point(160, window.height - kSpliterFromTop), 0,
                       vu::kAlignCenter);
}

// Starts the current page's requests. The loading bar goes up here and comes down in the last
// reply handler of the chain, or in failed. The first page chains myList to acceptList and the
// third chains requestList to resultList, while the friends' cards take one request.
void SceneTrade::loadPage() {
    switch (mode) {
        case kMyTrade:
            vu::showLoadingBar(this);
            HttpRequest::Trade::myList(loginKey(), this, httpcallback_selector(SceneTrade::ncbMyTrade));
            break;
        case kFriendCards:
            vu::showLoadingBar(this);
            HttpRequest::Trade::friendList(loginKey(), this, httpcallback_selector(SceneTrade::ncbTradeList));
            break;
        case kMyOffers:
            vu::showLoadingBar(this);
            HttpRequest::Trade::requestList(loginKey(), this,
                                            httpcallback_selector(SceneTrade::ncbRequestList));
            break;
        case kOfferPage:
            showTradeRequest();
            break;
        default:
            break;
    }
}

// Each reply handler calls this first and returns on true. Hiding the bar here matters because the
// handler then stops before its own hideLoadingBar. After a failed load the show method isn't
// reached and the list stays without rows.
bool SceneTrade::failed(const std::string& error) {
    if (!SocialCallbacks::failed(error)) return false;
    vu::hideLoadingBar();
    return true;
}

// Tests a row number kept since a dialog opened against the list's size at the moment of
// confirming. With two rows left, index 2 is refused: the player gets a notice whose OK reloads
// the page, and the caller must send nothing.
bool SceneTrade::rowStillListed(int index, std::size_t count) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) return true;
    PopupDialog::addOKDialog(this, "", text("TRADE", "ROW_GONE"), this, menu_selector(SceneTrade::cbRowGone));
    return false;
}

// --- navigation -------------------------------------------------------------------------------------

void SceneTrade::cbTabMyTrade(g2d::Ref* /*sender*/) {
    mode = kMyTrade;
    rebuild();
}

// The notice of a row that is gone reloads the page it was on.
void SceneTrade::cbRowGone(g2d::Ref* /*sender*/) {
    rebuild();
}

void SceneTrade::cbTabTradeList(g2d::Ref* /*sender*/) {
    mode = kFriendCards;
    rebuild();
}

void SceneTrade::cbTabCurTrade(g2d::Ref* /*sender*/) {
    mode = kMyOffers;
    rebuild();
}

void SceneTrade::cbHelp(g2d::Ref* /*sender*/) {
    // Chosen before the help scene is built, so that it opens on the trade topic.
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

// --- loading ----------------------------------------------------------------------------------------

void SceneTrade::ncbMyTrade(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    // The page needs both the slots and the offers received, so the second request starts once the
    // first has succeeded. The loading bar stays up in between.
    HttpRequest::Trade::acceptList(loginKey(), this, httpcallback_selector(SceneTrade::ncbMyAccept));
}

void SceneTrade::ncbMyAccept(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    showMyTrade();
}

void SceneTrade::ncbTradeList(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    showTradeList();
}

void SceneTrade::ncbRequestList(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    // The sent offers and their results share one page, which is drawn after both replies; the bar
    // therefore stays up here too.
    HttpRequest::Trade::resultList(loginKey(), this, httpcallback_selector(SceneTrade::ncbResultList));
}

void SceneTrade::ncbResultList(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    showMySuggestList();
}

// --- shared rows ------------------------------------------------------------------------------------

vu::TableNode* SceneTrade::addCell(float height, const char* picture) {
    vu::TableNode* cell = vu::TableNode::create();
    // Without a picture the cell is a bare area of exactly the height asked for.
    if (picture != nullptr) {
        g2d::Sprite* background = SheetPictures::cachedFrame(picture);
        // Never lower than the row's content, so a small or missing picture cannot make rows overlap.
        height = std::max(height, background->getContentSize().height);
        vu::setAnchorAlignment(background, vu::kAlignCenter, g2d::Point(kWidth / 2, height / 2));
        cell->addChild(background, 0);
    }
    // Set after the height may have grown: a request for 110 with a picture 120 high makes a cell
    // of 120, while a picture 90 high leaves it at 110. Callers should read the height back from
    // the cell to find its middle.
    cell->setContentSize(g2d::Size(kWidth, height));
    // The cell joins the list before its caller fills it, so the order of addCell calls is the
    // order of the rows.
    list_->push_back(cell);
    return cell;
}

// A heading with its text starting at x 33 and a count ending at x 290. The left size is a
// parameter because the long descriptions use 10 and the short title 14.
void SceneTrade::addTopicBar(const std::string& left, float leftSize, const std::string& count) {
    vu::TableNode* bar = addCell(kTopicHeight, "topic_sub.png");
    const float middle = bar->getContentSize().height / 2;
    vu::addLabel(bar, left, nullptr, leftSize, kTopicGold, g2d::Point(160 - 127, middle), 1, kLeftMiddle);
    vu::addLabel(bar, count, nullptr, 10, kTopicGold, g2d::Point(160 + 130, middle), 1,
                 vu::kAlignRight | vu::kAlignMiddle);
}

void SceneTrade::addEmptyNotice(const std::string& notice) {
    vu::TableNode* cell = addCell(kNoticeHeight, "box_common.png");
    const g2d::Size size = cell->getContentSize();
    vu::addLabel(cell, notice, nullptr, 12, kWhite, g2d::Point(size.width / 2, size.height / 2), 1,
                 vu::kAlignCenter);
}

// Draws one card, an arrow and what stands against it, at x 50, 100 and 150, which leaves the
// right side for addRowButton at 259. otherCardId matters just for a card, and amount just for
// gold or gems. With another kind nothing is drawn beyond the arrow.
vu::TableNode* SceneTrade::addTradeRow(const std::string& rowText, float textSize, int leftCardId, int kind,
                                       int otherCardId, int amount) {
    vu::TableNode* row = addCell(kTradeRowHeight, "box_dungeon_current.png");
    // Uses the height the cell ended up with, so the contents stay centred when a taller
    // background has stretched the row.
    const g2d::Point c(kWidth / 2, row->getContentSize().height / 2);
    vu::addLabel(row, rowText, nullptr, textSize, kWhite, g2d::Point(c.x - 135, c.y + 38), 1, kLeftMiddle);
    g2d::Node* left = rowCard(leftCardId);
    vu::setAnchorAlignment(left, vu::kAlignCenter, g2d::Point(c.x - 110, c.y - 14));
    row->addChild(left, 1);
    g2d::Sprite* arrow =
        vu::addSpriteFrame(row, "trade_icon.png", g2d::Point(c.x - 60, c.y - 14), 1, vu::kAlignCenter);
    arrow->setScale(0.5f);
    if (kind == TradeOffer::kCard) {
        g2d::Node* other = rowCard(otherCardId);
        vu::setAnchorAlignment(other, vu::kAlignCenter, g2d::Point(c.x - 10, c.y - 14));
        row->addChild(other, 1);
    } else if (kind == TradeOffer::kGold || kind == TradeOffer::kGem) {
        vu::addSpriteFrame(row, kind == TradeOffer::kGold ? "icon_biggold.png" : "icon_biggem.png",
                           g2d::Point(c.x - 10, c.y), 1, vu::kAlignCenter);
        vu::addLabel(row, formatAmount(amount), nullptr, 12, kWhite, g2d::Point(c.x - 10, c.y - 30), 1,
                     vu::kAlignCenter);
    }
    return row;
}

// The tag is how a press finds its record again: it must be the index in the model's list, because
// the handlers look the record up there. Red or blue changes the button's look, not its behaviour.
void SceneTrade::addRowButton(vu::TableNode* row, bool red, const char* caption, g2d::SEL_MenuHandler handler,
                              int tag) {
    const g2d::Point at(kWidth / 2 + 99, row->getContentSize().height / 2 - 15);
    const std::string label = text("BUTTON", caption);
    vu::Button* button =
        red ? GameData::addRedButton(row, label, this, handler, at, 2, vu::kAlignCenter, kRowPriority, false)
            : GameData::addBlueButton(row, label, this, handler, at, 2, vu::kAlignCenter, kRowPriority,
                                      false);
    if (button) button->setTag(tag);
}

// --- page 0: my slots and the offers received -------------------------------------------------------

void SceneTrade::addSlotsCell() {
    // The heading and the slots share one cell 105 high, so the heading bar is placed by hand here
    // instead of through addTopicBar.
    vu::TableNode* cell = addCell(105);
    const g2d::Point c(kWidth / 2, 105.0f / 2);
    g2d::Sprite* bar =
        vu::addSpriteFrame(cell, "topic_sub.png", g2d::Point(c.x, c.y + 30), 0, vu::kAlignCenter);
    vu::addLabel(cell, text("TRADE", "TRADE_MY_CARD"), nullptr, 14, kTopicGold,
                 g2d::Point(c.x - 127, c.y + 30), 1, kLeftMiddle);
    // A child of the bar, so its position counts from the bar's corner and not from the cell's.
    vu::addButton(bar, SheetPictures::cachedFrame("question_mark.png"), nullptr, this,
                  menu_selector(SceneTrade::cbHelp), g2d::Point(270, bar->getContentSize().height - 14), 1,
                  vu::kAlignCenter, kRowPriority, false);
    const TradeMyListModel& mine = TradeMyListModel::inst();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        g2d::Node* picture = nullptr;
        // The picture stays null when the slot is empty, and also when the held key finds no card
        // or the card yields no view. All these cases get the card back below.
        if (const CardModel* held = mine.slotCard(slot)) {
            if (Card* card = GameData::getInstance()->getCard(held->key)) picture = card->createCardView(4);
        }
        if (picture == nullptr) {
            picture = SheetPictures::cachedFrame("card_t_back.png");
            ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kTradeSheet);
            // The mark is optional: if the sheet or its sprite is missing, the slot shows the
            // plain card back and can still be pressed.
            if (g2d::Sprite* plus = sheet ? sheet->createGxSprite(kEmptySlotModule) : nullptr) {
                const g2d::Size size = picture->getContentSize();
                vu::setAnchorAlignment(plus, vu::kAlignCenter, g2d::Point(size.width / 2, size.height / 2));
                picture->addChild(plus, 1);
            }
        }
        picture->setScale(kCardScale);
        // Slots 0, 1 and 2 are centred at x 80, 160 and 240. The picture itself is the button, so
        // a filled and an empty slot are pressed the same way, and cbSelectAuctionCard tells them
        // apart.
        vu::Button* button = vu::addButton(
            cell, picture, nullptr, this, menu_selector(SceneTrade::cbSelectAuctionCard),
            g2d::Point(c.x + 80.0f * slot - 80, c.y - 20), 1, vu::kAlignCenter, kRowPriority, false);
        if (button) button->setTag(slot);
    }
}

// Draws the first page once both replies are in: the slots, the heading with the accept count,
// then the received offers.
void SceneTrade::showMyTrade() {
    addSlotsCell();
    const TradeMyListModel& mine = TradeMyListModel::inst();
    addTopicBar(text("TRADE", "TRADE_REQUEST_LIST"), 14,
                vu::formatText(text("TRADE", "TRADE_COUNT"), mine.acceptCount, kSlotCount));
    const auto& offers = TradeAcceptListModel::inst().list;
    if (offers.empty()) addEmptyNotice(text("TRADE", "NO_LIST_ACCEPT"));
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const TradeAcceptInfoModel& offer = offers[i];
        // Records without a card are passed over, but i still counts them. If the first record is
        // skipped, the first visible row has tag 1, which still points to its own record.
        if (offer.myCardId == 0) continue;
        const std::string mineName = cardName(offer.myCardId);
        // Stays empty for a kind that is neither card, gold nor gem.
        std::string rowText;
        if (offer.itemType == TradeOffer::kCard)
            rowText = vu::formatText(text("TRADE", "ACCEPT_CARDTOCARD"), mineName, cardName(offer.itemCardId),
                                     offer.friendNick);
        else if (offer.itemType == TradeOffer::kGold || offer.itemType == TradeOffer::kGem)
            rowText = vu::formatText(text("TRADE", offer.itemType == TradeOffer::kGold ? "ACCEPT_CARDTOMONEY"
                                                                                       : "ACCEPT_CARDTOGEM"),
                                     mineName, formatAmount(offer.offer.amount), offer.friendNick);
        vu::TableNode* row =
            addTradeRow(rowText, 12, offer.myCardId, offer.itemType, offer.itemCardId, offer.offer.amount);
        addRowButton(row, true, "CONFIRM", menu_selector(SceneTrade::cbDialogSellConfirm),
                     static_cast<int>(i));
    }
}

// The same press does two things: a slot with a card asks whether to withdraw it, and an empty one
// opens the card list to pick a card for it.
void SceneTrade::cbSelectAuctionCard(g2d::Ref* sender) {
    curCardIndex = tagOf(sender);
    const CardModel* held = TradeMyListModel::inst().slotCard(curCardIndex);
    if (held != nullptr) {
        PopupDialog::addConfirmDialog(this, "",
                                      vu::formatText(text("TRADE", "CANCEL_SELL"), cardName(held->cardId)),
                                      this, menu_selector(SceneTrade::cbCancelSell));
        return;
    }
    // Guards the empty-slot path against a tag outside the slots, since a null from slotCard alone
    // doesn't prove that the slot exists.
    if (curCardIndex < 0 || curCardIndex >= kSlotCount) return;
    // Recorded before leaving, so that back from the card list leads to this screen.
    GameData::getInstance()->setPrevPage(kName, 0);
    // Has to be set before the card list's scene is built, as it tells that list what it is opened
    // for.
    SceneMyPageCardList::type = kCardListPutUp;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPageCardList::scene());
}

void SceneTrade::cbCancelSell(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // Slots count from 0 here but from 1 in the request, so the first slot is sent as 1.
    HttpRequest::Trade::remove(loginKey(), curCardIndex + 1, this,
                               httpcallback_selector(SceneTrade::ncbCancelSell));
}

void SceneTrade::ncbCancelSell(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    rebuild();
}

// Keeps the row for cbSellConfirm and words the question by the kind of offer: what the player
// would receive comes first, then the card given up. Nothing is sent until the dialog is
// confirmed.
void SceneTrade::cbDialogSellConfirm(g2d::Ref* sender) {
    curListIndex = tagOf(sender);
    const TradeAcceptInfoModel* offer = recordAt(TradeAcceptListModel::inst().list, curListIndex);
    if (offer == nullptr) return;
    const std::string mineName = cardName(offer->myCardId);
    std::string question;
    if (offer->itemType == TradeOffer::kCard)
        question = vu::formatText(text("TRADE", "SELL_CONFIRM_CARD"), cardName(offer->itemCardId), mineName);
    else
        question = vu::formatText(
            text("TRADE", offer->itemType == TradeOffer::kGold ? "SELL_CONFIRM_MONEY" : "SELL_CONFIRM_GEM"),
            formatAmount(offer->offer.amount), mineName);
    PopupDialog::addConfirmDialog(this, "", question, this, menu_selector(SceneTrade::cbSellConfirm));
}

void SceneTrade::cbSellConfirm(g2d::Ref* /*sender*/) {
    const auto& offers = TradeAcceptListModel::inst().list;
    // The list is read afresh and the kept index checked before it is used, because the record
    // seen when the dialog opened isn't held on to.
    if (!rowStillListed(curListIndex, offers.size())) return;
    vu::showLoadingBar(this);
    HttpRequest::Trade::accept(loginKey(), offers[static_cast<std::size_t>(curListIndex)].seq, this,
                               httpcallback_selector(SceneTrade::ncbSellConfirm));
}

void SceneTrade::ncbSellConfirm(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    // An accepted trade changes which cards the player owns, unlike the withdrawals, so the card
    // list is sorted again before the page is rebuilt.
    UserInfo::instance()->sortCardList(0);
    rebuild();
}

// --- page 1: the friends' cards ---------------------------------------------------------------------

void SceneTrade::showTradeList() {
    vu::TableNode* tip = addCell(45);
    vu::addLabel(tip, text("SOCIAL", "CODE_TIP"), nullptr, 14, kYellow, g2d::Point(20, 45 - 2), 1,
                 vu::kAlignLeft | vu::kAlignTop);
    // The tip wraps within 210 by 40, which fits the cell's height of 45 with the 2 left above it.
    vu::addLabelDimention(tip, text("TRADE", "TRADE_LIST_TIP"), nullptr, 10, kWhite, g2d::Point(60, 45 - 2),
                          g2d::Size(210, 40), g2d::TextHAlignment::LEFT, g2d::TextVAlignment::TOP, 1,
                          vu::kAlignLeft | vu::kAlignTop);
    // The count is taken from TradeMyListModel, while the rows below come from
    // TradeFriendListModel.
    addTopicBar(
        text("TRADE", "TRADE_LIST_DIS"), 10,
        vu::formatText(text("TRADE", "REQUEST_COUNT"), TradeMyListModel::inst().requestCount, kSlotCount));
    const auto& cards = TradeFriendListModel::inst().list;
    if (cards.empty()) addEmptyNotice(text("TRADE", "NO_LIST_FRIEND"));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const TradeInfoModel& up = cards[i];
        // Skipped records keep their index, as on the first page, so a row's tag still matches the
        // model's list.
        if (up.cardId == 0) continue;
        vu::TableNode* row = addCell(kTradeRowHeight, "box_dungeon_current.png");
        const g2d::Point c(kWidth / 2, row->getContentSize().height / 2);
        vu::addLabel(row, cardName(up.cardId), nullptr, 15, vu::kGrey, g2d::Point(c.x - 135, c.y + 38), 1,
                     kLeftMiddle);
        vu::addLabel(row, up.nick, nullptr, 12, kNickOrange, g2d::Point(c.x + 135, c.y + 38), 1,
                     vu::kAlignRight | vu::kAlignMiddle);
        g2d::Node* picture = rowCard(up.cardId);
        vu::setAnchorAlignment(picture, vu::kAlignCenter, g2d::Point(c.x - 110, c.y - 14));
        row->addChild(picture, 1);
        // Centred at x 160 and 130 wide, the message wraps between 95 and 225, which keeps it
        // between the card and the button.
        vu::addLabel(row, up.msg, nullptr, 10, kWhite, g2d::Point(c.x, c.y - 10), g2d::Size(130, 50),
                     g2d::TextHAlignment::LEFT, 1, vu::kAlignCenter);
        addRowButton(row, false, "REQUEST_TRADE", menu_selector(SceneTrade::cbShowRequest),
                     static_cast<int>(i));
    }
}

// Opens the offer page for the friend's card in the pressed row. The offer fields are cleared
// first, since statics survive the scene change and an earlier offer would otherwise show up in
// the new one.
void SceneTrade::cbShowRequest(g2d::Ref* sender) {
    mode = kOfferPage;
    curCardIndex = tagOf(sender);
    mySuggestType = kOfferNone;
    mySuggestValue = -1;
    mySuggestCardKey.clear();
    rebuild();
}

// --- page 2: my offers and their results ------------------------------------------------------------

void SceneTrade::showMySuggestList() {
    addTopicBar(
        text("TRADE", "TRADE_SUGGSTION_DIS"), 10,
        vu::formatText(text("TRADE", "REQUEST_COUNT"), TradeMyListModel::inst().requestCount, kSlotCount));
    const auto& requests = TradeRequestListModel::inst().list;
    // Looks at the pending requests alone, so the notice can stand above rows of finished results.
    if (requests.empty()) addEmptyNotice(text("TRADE", "NO_LIST_SUGGSTION"));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const TradeRequestInfoModel& sent = requests[i];
        if (sent.friendCardId == 0) continue;
        vu::TableNode* row =
            addTradeRow(vu::formatText(text("TRADE", "TRADE_NOW"), sent.friendNick), 14, sent.friendCardId,
                        sent.itemType, sent.itemCardId, sent.offer.amount);
        addRowButton(row, true, "CANCEL", menu_selector(SceneTrade::cbDialogCancelSuggestion),
                     static_cast<int>(i));
    }
    // Results follow the pending requests in the same list but number their rows from 0 again. A
    // tag therefore has meaning only together with its button's handler, which knows which model
    // to read.
    const auto& results = TradeResultListModel::inst().list;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const TradeResultInfoModel& done = results[i];
        if (done.itemCardId == 0) continue;
        // A resultType of 1 is a success, and any other value is treated as a failure.
        const bool success = done.resultType == 1;
        // The fields have other roles than in the requests above: here itemCardId is the card on
        // the left and the my fields describe the offer, whereas a pending request has
        // friendCardId on the left and the item fields as the offer.
        vu::TableNode* row =
            addTradeRow(vu::formatText(text("TRADE", success ? "TRADE_RESULT_SUCC" : "TRADE_RESULT_FAIL"),
                                       done.friendNick),
                        14, done.itemCardId, done.myType, done.myCardId, done.myValue);
        // A success goes through a dialog before it is confirmed to the server, while a failure is
        // confirmed at once.
        addRowButton(row, false, "OK",
                     success ? menu_selector(SceneTrade::cbDialogSuccessSuggestion)
                             : menu_selector(SceneTrade::cbFailSuggestion),
                     static_cast<int>(i));
    }
}

void SceneTrade::cbDialogCancelSuggestion(g2d::Ref* sender) {
    curListIndex = tagOf(sender);
    PopupDialog::addConfirmDialog(this, "", text("TRADE", "CANCEL_SUGGESTION"), this,
                                  menu_selector(SceneTrade::cbCancelSuggestion));
}

// Withdraws a sent offer. The record's seq identifies it to the server, not the row number, which
// is valid just for this list.
void SceneTrade::cbCancelSuggestion(g2d::Ref* /*sender*/) {
    const auto& requests = TradeRequestListModel::inst().list;
    if (!rowStillListed(curListIndex, requests.size())) return;
    vu::showLoadingBar(this);
    HttpRequest::Trade::removeRequest(loginKey(), requests[static_cast<std::size_t>(curListIndex)].seq, this,
                                      httpcallback_selector(SceneTrade::ncbCancelSuggestion));
}

void SceneTrade::ncbCancelSuggestion(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    rebuild();
}

void SceneTrade::cbDialogSuccessSuggestion(g2d::Ref* sender) {
    curListIndex = tagOf(sender);
    PopupDialog::addConfirmDialog(this, "", text("TRADE", "SUCC_SUGGESTION"), this,
                                  menu_selector(SceneTrade::cbSuccessSuggestion));
}

// Runs after the dialog, so the row is checked against the results list again before its seq is
// sent.
void SceneTrade::cbSuccessSuggestion(g2d::Ref* /*sender*/) {
    const auto& results = TradeResultListModel::inst().list;
    if (!rowStillListed(curListIndex, results.size())) return;
    vu::showLoadingBar(this);
    HttpRequest::Trade::resultSuccessConfirm(loginKey(), results[static_cast<std::size_t>(curListIndex)].seq,
                                             this, httpcallback_selector(SceneTrade::ncbSuccessSuggestion));
}

// With no dialog in between, the row is taken straight from the pressed button and curListIndex is
// left alone. A tag without a record ends the press silently.
void SceneTrade::cbFailSuggestion(g2d::Ref* sender) {
    const auto& results = TradeResultListModel::inst().list;
    const TradeResultInfoModel* done = recordAt(results, tagOf(sender));
    if (done == nullptr) return;
    vu::showLoadingBar(this);
    HttpRequest::Trade::resultFailConfirm(loginKey(), done->seq, this,
                                          httpcallback_selector(SceneTrade::ncbSuccessSuggestion));
}

// Answers both confirmations, success and failure, since each ends the same way: the page is
// rebuilt and its lists are requested again.
void SceneTrade::ncbSuccessSuggestion(const std::string& error, const Json::Value& /*data*/) {
    if (failed(error)) return;
    vu::hideLoadingBar();
    rebuild();
}

}  // namespace KRV
