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
#include "scenes/cards/SceneMyPageCardList.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kButtonTouchPriority = -129;
constexpr float kSellLabelWidth = 128;
constexpr float kStoneScale = 0.5f;
constexpr float kStonesNoteWidth = 210;
constexpr float kStonesNoteHeight = 30;
const g2d::Color3B kWhite(255, 255, 255);
const g2d::Color3B kGreen(0, 255, 0);
constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;

using vu::text;

void shrinkTo(g2d::LabelTTF* label, float width) {
    if (!label) return;
    label->setScale(1);
    const float shown = label->getContentSize().width;
    if (shown > width) label->setScale(width / shown);
}

vu::Button* buttonOf(g2d::Layer* group) {
    for (g2d::Node* child : group->getChildren())
        if (auto* button = dynamic_cast<vu::Button*>(child)) return button;
    return nullptr;
}

}  // namespace

// --- the header row -------------------------------------------------------------------------------------

void SceneMyPageCardList::addManageRow() {
    g2d::Sprite* background = framePicture("rank_img_0.png");
    const float height = background->getContentSize().height + 5;
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, height));
    vu::addSprite(row, background, g2d::Point(kDesignWidth / 2, height / 2), 0, kCentre);
    const float middle = height / 2;

    browseHalf_ = g2d::Node::create();
    row->addChild(browseHalf_, 1);
    vu::addLabel(browseHalf_, text("CARD", "CARD_COUNT_TITLE"), nullptr, 14, kWhite, g2d::Point(20, middle),
                 0, kMiddleLeft);
    countLabel_ = vu::addLabel(browseHalf_, "", nullptr, 14, kWhite, g2d::Point(120, middle), 0, kMiddleLeft);
    vu::addButtonWithString(browseHalf_, framePicture("button_blue.png"),
                            framePicture("button_blue_down.png"), text("BUTTON", "SELL_MODE"), nullptr, 12,
                            kWhite, this, menu_selector(SceneMyPageCardList::cbChangeSellMode),
                            g2d::Point(260, middle), 0, kCentre, kButtonTouchPriority, false);

    sellHalf_ = g2d::Node::create();
    row->addChild(sellHalf_, 1);
    sellCountLabel_ =
        vu::addLabel(sellHalf_, "", nullptr, 12, kWhite, g2d::Point(10, middle + 9), 0, kMiddleLeft);
    sellMoneyLabel_ =
        vu::addLabel(sellHalf_, "", nullptr, 12, kWhite, g2d::Point(10, middle - 9), 0, kMiddleLeft);
    sellButton_ = buttonOf(vu::addButtonWithString(
        sellHalf_, framePicture("button_blue.png"), framePicture("button_blue_down.png"),
        text("BUTTON", "SELL"), nullptr, 12, kWhite, this, menu_selector(SceneMyPageCardList::cbSell),
        g2d::Point(190, middle), 0, kCentre, kButtonTouchPriority, false));
    vu::addButtonWithString(sellHalf_, framePicture("button_blue.png"), framePicture("button_blue_down.png"),
                            text("BUTTON", "LOOK_MODE"), nullptr, 12, kWhite, this,
                            menu_selector(SceneMyPageCardList::cbChangeSellMode), g2d::Point(270, middle), 0,
                            kCentre, kButtonTouchPriority, false);
    list_->push_back(row);
    showManageHalves();
    drawManageModeLabels(row);
}

void SceneMyPageCardList::showManageHalves() {
    if (browseHalf_) browseHalf_->setVisible(!m_isSellMode);
    if (sellHalf_) sellHalf_->setVisible(m_isSellMode);
}

void SceneMyPageCardList::cbChangeSellMode(g2d::Ref* sender) {
    cbTransformUnderBar(sender);
}

void SceneMyPageCardList::cbTransformUnderBar(g2d::Ref* /*sender*/) {
    m_isSellMode = !m_isSellMode;
    ZRFlurry::EventLogParameter("CARD", "CARD LIST", m_isSellMode ? "SELL MODE" : "VIEW MODE");
    showManageHalves();
    if (m_isSellMode)
        showCardOptions();
    else
        hideCardOptions();
    drawManageModeLabels(nullptr);
}

std::vector<std::string> SceneMyPageCardList::markedKeys() {
    std::vector<std::string> keys;
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i)
        if (const Card* card = holdings->getCard(i); card && card->selected) keys.push_back(card->key);
    return keys;
}

void SceneMyPageCardList::drawManageModeLabels(g2d::Node* /*node*/) {
    const UserInfo* holdings = UserInfo::instance();
    if (!m_isSellMode) {
        if (countLabel_)
            countLabel_->setString(
                vu::formatText("%d/%d", {holdings->getCardCount(), CardListModel::inst().maxCount}));
        return;
    }
    int marked = 0;
    int money = 0;
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        const Card* card = holdings->getCard(i);
        if (!card || !card->selected) continue;
        ++marked;
        money += card->price;
    }
    if (sellCountLabel_)
        sellCountLabel_->setString(vu::formatText("%s %d", {text("CARD", "CARD_SELL_COUNT"), marked}));
    if (sellMoneyLabel_)
        sellMoneyLabel_->setString(vu::formatText("%s %d", {text("CARD", "CARD_SELL_MONEY"), money}));
    shrinkTo(sellCountLabel_, kSellLabelWidth);
    shrinkTo(sellMoneyLabel_, kSellLabelWidth);
    if (sellButton_) marked > 0 ? sellButton_->setOn() : sellButton_->setOff();
}

// --- marking --------------------------------------------------------------------------------------------

void SceneMyPageCardList::toggleMark(Card& card, g2d::Node* /*button*/) {
    if (card.lock || inParty(card)) return;
    card.selected = !card.selected;
    for (const auto& [key, shown] : pagePictures_)
        if (key == card.key)
            if (g2d::Node* check = shown->getChildByTag(kCheckTag)) check->setVisible(card.selected);
    drawManageModeLabels(nullptr);
}

// --- selling --------------------------------------------------------------------------------------------

void SceneMyPageCardList::cbSell(g2d::Ref* /*sender*/) {
    mixStoneForSale.fill(0);
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getCardCount(); ++i) {
        const Card* card = holdings->getCard(i);
        if (card && card->selected && card->typeCode > 2) {
            PopupDialog::addConfirmDialog(this, "", text("SHOP", "DIALOG_SELL_RARE"), this,
                                          menu_selector(SceneMyPageCardList::cbSellDialog));
            return;
        }
    }
    sendSaleIfEnoughKept(markedKeys());
}

void SceneMyPageCardList::cbSellDialog(g2d::Ref* /*sender*/) {
    sendSaleIfEnoughKept(markedKeys());
}

void SceneMyPageCardList::sendSaleIfEnoughKept(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    const int kept = UserInfo::instance()->getCardCount() - static_cast<int>(keys.size());
    if (kept <= kMinimumCardsKept) {
        PopupDialog::addAlertDialog(this, "", text("CARD", "SELL_WARNING_COUNT"));
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Card::sells(LoginInfoModel::inst().key, keys, this,
                             httpcallback_selector(SceneMyPageCardList::ncbSell));
}

void SceneMyPageCardList::ncbSell(const std::string& error, const Json::Value& /*data*/) {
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
    if (std::any_of(mixStoneForSale.begin(), mixStoneForSale.end(), [](int count) { return count >= 1; })) {
        dialogGainMixStone();
        return;
    }
    cbCloseDialogGainMixStone(nullptr);
}

// --- the stones dialog ----------------------------------------------------------------------------------

g2d::Node* SceneMyPageCardList::buildStonesNode() {
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("item_icon.plist");
    struct Stone {
        const char* picture;
        g2d::Point at;
    };
    static const std::array<Stone, 4> stones = {{{"syntheticstone_red.png", g2d::Point(-70, 60)},
                                                 {"syntheticstone_blue.png", g2d::Point(30, 60)},
                                                 {"syntheticstone_green.png", g2d::Point(-70, 15)},
                                                 {"syntheticstone_yellow.png", g2d::Point(30, 15)}}};
    g2d::Node* node = g2d::Node::create();
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const int count = mixStoneForSale[i];
        const g2d::Color3B colour = count > 0 ? kGreen : kWhite;
        vu::addSprite(node, framePicture(stones[i].picture), stones[i].at, 0, kCentre)->setScale(kStoneScale);
        g2d::Sprite* sign = vu::addSprite(node, framePicture("num_stat_x.png"),
                                          stones[i].at + g2d::Point(22, -5), 0, kCentre);
        sign->setColor(colour);
        GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1);
        number->setNumber(count);
        number->setAnchorPoint(g2d::Vec2(0, 0.5f));
        number->setPosition(stones[i].at + g2d::Point(28, -5));
        number->setColor(colour);
        number->setName("stone" + std::to_string(i));
        node->addChild(number);
    }
    // Wrapped inside the dialog's plate.
    vu::addLabel(node, vu::formatText(text("INVOLVE", "GAIN_MIX_STONE"), {20, 10}), nullptr, 10, kWhite,
                 g2d::Point(0, -30), g2d::Size(kStonesNoteWidth, kStonesNoteHeight),
                 g2d::TextHAlignment::CENTER, 0, kCentre);
    return node;
}

void SceneMyPageCardList::dialogGainMixStone() {
    PopupDialog::addOKDialogWithNode(this, "", "", buildStonesNode(), this,
                                     menu_selector(SceneMyPageCardList::cbCloseDialogGainMixStone));
}

void SceneMyPageCardList::cbCloseDialogGainMixStone(g2d::Ref* /*sender*/) {
    type = 0;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

}  // namespace KRV
