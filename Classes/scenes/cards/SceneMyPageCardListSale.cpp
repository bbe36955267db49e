// The card list's sell mode: marking cards, the counts, the checks before a sale, the request and
// the stones dialog.
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestCard.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr float kStoneScale = 0.5f;
constexpr float kStonesNoteWidth = 210;
constexpr float kStonesNoteHeight = 30;
// Marks a stone count above zero in the stones dialog.
const g2d::Color3B kGreen(0, 255, 0);
constexpr int kCentre = vu::kAlignCenter;

const SaleBarLayout kSaleLayout{"CARD", "CARD_COUNT_TITLE", 0, 120, 0, "CARD", "CARD_SELL_COUNT"};

using vu::text;

}  // namespace

// --- the header row -------------------------------------------------------------------------------------

void SceneMyPageCardList::addManageRow() {
    // The row has to be built before the two calls below, which show and fill its parts. It goes
    // into the list itself, so it scrolls with the cards.
    list_->push_back(saleBar_.build(kSaleLayout, this, menu_selector(SceneMyPageCardList::cbChangeSellMode),
                                    menu_selector(SceneMyPageCardList::cbSell)));
    saleBar_.showHalves(m_isSellMode);
    drawManageModeLabels(nullptr);
}

void SceneMyPageCardList::cbChangeSellMode(g2d::Ref* sender) {
    cbTransformUnderBar(sender);
}

// The flag is flipped first because the event, the bar's halves, the card options and the labels
// below all follow the new value. The closing redraw is needed since the two modes show different
// figures in the same row.
void SceneMyPageCardList::cbTransformUnderBar(g2d::Ref* /*sender*/) {
    m_isSellMode = !m_isSellMode;
    ZRFlurry::EventLogParameter("CARD", "CARD LIST", m_isSellMode ? "SELL MODE" : "VIEW MODE");
    saleBar_.showHalves(m_isSellMode);
    if (m_isSellMode)
        showCardOptions();
    else
        hideCardOptions();
    drawManageModeLabels(nullptr);
}

// Walks all the held cards by index, not just the pictures on the page.
std::vector<std::string> SceneMyPageCardList::markedKeys() {
    const UserInfo* holdings = UserInfo::instance();
    return markedKeysOf<Card>(holdings->getCardCount(), [holdings](int i) { return holdings->getCard(i); });
}

// View mode shows the held count against the list's maximum, sell mode the totals of the marked
// cards. The totals are worked out again from the holdings on each call, so any code that changes
// a mark or the mode only has to call this afterwards.
void SceneMyPageCardList::drawManageModeLabels(g2d::Node* /*node*/) {
    const UserInfo* holdings = UserInfo::instance();
    if (!m_isSellMode) {
        saleBar_.drawCount(holdings->getCardCount(), CardListModel::inst().maxCount);
        return;
    }
    saleBar_.drawTotals(kSaleLayout, markedTotals<Card>(holdings->getCardCount(),
                                                        [holdings](int i) { return holdings->getCard(i); }));
}

// --- marking --------------------------------------------------------------------------------------------

void SceneMyPageCardList::toggleMark(Card& card, g2d::Node* /*button*/) {
    // A locked card or one in a party is left exactly as it is.
    if (card.lock || inParty(card)) return;
    card.selected = !card.selected;
    // The mark belongs to the card and the check to its picture, matched here by key. A card
    // without a picture in pagePictures_ still changes its mark, and there is just no check to
    // update.
    for (const auto& [key, shown] : pagePictures_)
        if (key == card.key)
            if (g2d::Node* check = shown->getChildByTag(kCheckTag)) check->setVisible(card.selected);
    drawManageModeLabels(nullptr);
}

// --- selling --------------------------------------------------------------------------------------------

void SceneMyPageCardList::cbSell(g2d::Ref* /*sender*/) {
    // Cleared before the request, so the counts ncbSell tests cannot be left over from an earlier
    // sale.
    mixStoneForSale.fill(0);
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        const Card* card = holdings->getCard(i);
        // One marked card with a typeCode of 3 or more is enough to ask; a 2 sells without a
        // question. The return stops at the first one found, so a single dialog opens however many
        // there are, and sending is left to cbSellDialog.
        if (card && card->selected && card->typeCode > 2) {
            PopupDialog::addConfirmDialog(this, "", text("SHOP", "DIALOG_SELL_RARE"), this,
                                          menu_selector(SceneMyPageCardList::cbSellDialog));
            return;
        }
    }
    sendSaleIfEnoughKept(markedKeys());
}

// The keys are collected again here instead of being kept from cbSell, so the sale covers what is
// marked at the moment of the answer.
void SceneMyPageCardList::cbSellDialog(g2d::Ref* /*sender*/) {
    sendSaleIfEnoughKept(markedKeys());
}

void SceneMyPageCardList::sendSaleIfEnoughKept(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    // Holding 12 cards with 9 marked gives 3 kept. The cast keeps the subtraction signed; with the
    // raw size it would be done in unsigned arithmetic.
    const int kept = UserInfo::instance()->getCardCount() - static_cast<int>(keys.size());
    // Equality is refused too: a sale goes out only when more than kMinimumCardsKept cards would
    // remain.
    if (kept <= kMinimumCardsKept) {
        PopupDialog::addAlertDialog(this, "", text("CARD", "SELL_WARNING_COUNT"));
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Card::sells(LoginInfoModel::inst().key, keys, this,
                             httpcallback_selector(SceneMyPageCardList::ncbSell));
}

void SceneMyPageCardList::ncbSell(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error test, so the bar goes away on success and failure alike.
    vu::hideLoadingBar();
    if (!error.empty()) {
        // The shared error policy shows the error; marks and sell mode stay for another try.
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    UserInfo::instance()->sortCardList(sortType);
    // The sold cards' objects are gone: nothing below reads a card.
    cardKeys_.clear();
    pagePictures_.clear();
    // A single count of 1 or more opens the dialog. With all counts at zero the dialog's close
    // callback is called directly, so both ways end in the same change of scene.
    if (std::any_of(mixStoneForSale.begin(), mixStoneForSale.end(), [](int count) { return count >= 1; })) {
        dialogGainMixStone();
        return;
    }
    cbCloseDialogGainMixStone(nullptr);
}

// --- the stones dialog ----------------------------------------------------------------------------------

g2d::Node* SceneMyPageCardList::buildStonesNode() {
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("item_icon.plist");
    // A grid of two by two: indexes 0 and 1 are the upper row, 2 and 3 the lower. The same index
    // picks the place, the picture and the count, so the three orders must stay in step.
    static const std::array<g2d::Point, 4> places = {g2d::Point(-70, 60), g2d::Point(30, 60),
                                                     g2d::Point(-70, 15), g2d::Point(30, 15)};
    g2d::Node* node = g2d::Node::create();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int count = mixStoneForSale[i];
        // A stone with a count of zero is still drawn, in white, so the dialog keeps its four
        // places.
        const g2d::Color3B colour = count > 0 ? kGreen : vu::kWhite;
        vu::addSprite(node, framePicture(CardScreenParts::kStonePictures[i]), places[i], 0, kCentre)
            ->setScale(kStoneScale);
        g2d::Sprite* sign =
            vu::addSprite(node, framePicture("num_stat_x.png"), places[i] + g2d::Point(22, -5), 0, kCentre);
        sign->setColor(colour);
        GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1);
        number->setNumber(count);
        // Anchored at its left edge, so a longer number grows away from the sign.
        number->setAnchorPoint(g2d::Vec2(0, 0.5f));
        number->setPosition(places[i] + g2d::Point(28, -5));
        number->setColor(colour);
        number->setName("stone" + std::to_string(i));
        node->addChild(number);
    }
    // Wrapped inside the dialog's plate.
    vu::addLabel(node, vu::formatText(text("INVOLVE", "GAIN_MIX_STONE"), {20, 10}), nullptr, 10, vu::kWhite,
                 g2d::Point(0, -30), g2d::Size(kStonesNoteWidth, kStonesNoteHeight),
                 g2d::TextHAlignment::CENTER, 0, kCentre);
    return node;
}

void SceneMyPageCardList::dialogGainMixStone() {
    PopupDialog::addOKDialogWithNode(this, "", "", buildStonesNode(), this,
                                     menu_selector(SceneMyPageCardList::cbCloseDialogGainMixStone));
}

// Runs from the dialog's OK button or straight from ncbSell. It opens a new scene instead of
// redrawing, so the list is built afresh from the cards left after the sale.
void SceneMyPageCardList::cbCloseDialogGainMixStone(g2d::Ref* /*sender*/) {
    type = 0;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

}  // namespace KRV
