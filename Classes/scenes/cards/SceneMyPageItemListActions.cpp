// The item list's sell mode and the equip picker's equipping.
#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/Item.h"
#include "data/UserInfo.h"
#include "data/model/ItemListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestCard.h"
#include "net/HttpRequest/HttpRequestItem.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/cards/SceneItem.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneMyPageItemList.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

using vu::text;

constexpr int kButtonPriority = -129;
constexpr float kCountTitleWidth = 80;
constexpr float kSellLabelWidth = 128;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
const g2d::Color3B kWhite(255, 255, 255);

void shrinkTo(g2d::LabelTTF* label, float width) {
    if (!label) return;
    label->setScale(1);
    const float shown = label->getContentSize().width;
    if (shown > width) label->setScale(width / shown);
}

g2d::Sprite* picture(const std::string& name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : g2d::Sprite::create();
}

vu::Button* buttonOf(g2d::Layer* group) {
    for (g2d::Node* child : group->getChildren())
        if (auto* button = dynamic_cast<vu::Button*>(child)) return button;
    return nullptr;
}

vu::Button* addBlue(g2d::Node* parent, const char* key, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                    const g2d::Point& at) {
    return buttonOf(vu::addButtonWithString(
        parent, picture("button_blue.png"), picture("button_blue_down.png"), text("BUTTON", key), nullptr, 12,
        kWhite, target, handler, at, 0, vu::kAlignCenter, kButtonPriority, false));
}

Item* itemWithKey(const std::string& key) {
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getItemCount(); ++i)
        if (Item* item = holdings->getItem(i); item && item->key == key) return item;
    return nullptr;
}

}  // namespace

// --- the header row -------------------------------------------------------------------------------------

void SceneMyPageItemList::addManageRow() {
    g2d::Sprite* background = picture("rank_img_0.png");
    const float height = std::max(40.0f, background->getContentSize().height + 5);
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, height));
    const float middle = height / 2;
    vu::addSprite(row, background, g2d::Point(kDesignWidth / 2, middle), 0, vu::kAlignCenter);

    browseHalf_ = g2d::Node::create();
    row->addChild(browseHalf_, 1);
    shrinkTo(vu::addLabel(browseHalf_, text("ITEM", "ITEM_COUNT_TITLE"), nullptr, 14, kWhite,
                          g2d::Point(20, middle), 0, kMiddleLeft),
             kCountTitleWidth);
    countLabel_ = vu::addLabel(browseHalf_, "", nullptr, 14, kWhite, g2d::Point(110, middle), 0, kMiddleLeft);
    addBlue(browseHalf_, "SELL_MODE", this, menu_selector(SceneMyPageItemList::cbChangeSellMode),
            g2d::Point(260, middle))
        ->setName("sellMode");

    sellHalf_ = g2d::Node::create();
    row->addChild(sellHalf_, 1);
    sellCountLabel_ =
        vu::addLabel(sellHalf_, "", nullptr, 12, kWhite, g2d::Point(10, middle + 9), 0, kMiddleLeft);
    sellMoneyLabel_ =
        vu::addLabel(sellHalf_, "", nullptr, 12, kWhite, g2d::Point(10, middle - 9), 0, kMiddleLeft);
    sellButton_ =
        addBlue(sellHalf_, "SELL", this, menu_selector(SceneMyPageItemList::cbSell), g2d::Point(190, middle));
    sellButton_->setName("sell");
    addBlue(sellHalf_, "LOOK_MODE", this, menu_selector(SceneMyPageItemList::cbChangeSellMode),
            g2d::Point(270, middle))
        ->setName("lookMode");
    list_->push_back(row);
    showManageHalves();
    drawManageModeLabels();
}

void SceneMyPageItemList::showManageHalves() {
    if (browseHalf_) browseHalf_->setVisible(!sellMode_);
    if (sellHalf_) sellHalf_->setVisible(sellMode_);
}

void SceneMyPageItemList::drawManageModeLabels() {
    const UserInfo* holdings = UserInfo::instance();
    if (!sellMode_) {
        if (countLabel_)
            countLabel_->setString(
                vu::formatText("%d/%d", {holdings->getItemCount(), ItemListModel::inst().maxCount}));
        return;
    }
    int marked = 0;
    int money = 0;
    for (int i = 0; i < holdings->getItemCount(); ++i) {
        const Item* item = holdings->getItem(i);
        if (!item || !item->selected) continue;
        ++marked;
        money += item->price;
    }
    if (sellCountLabel_)
        sellCountLabel_->setString(vu::formatText("%s %d", {text("ITEM", "ITEM_SELL_COUNT"), marked}));
    if (sellMoneyLabel_)
        sellMoneyLabel_->setString(vu::formatText("%s %d", {text("CARD", "CARD_SELL_MONEY"), money}));
    shrinkTo(sellCountLabel_, kSellLabelWidth);
    shrinkTo(sellMoneyLabel_, kSellLabelWidth);
    if (sellButton_) marked > 0 ? sellButton_->setOn() : sellButton_->setOff();
}

void SceneMyPageItemList::clearMarks() {
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getItemCount(); ++i)
        if (Item* item = holdings->getItem(i)) item->selected = false;
}

void SceneMyPageItemList::cbChangeSellMode(g2d::Ref* sender) {
    cbTransformUnderBar(sender);
}

void SceneMyPageItemList::cbTransformUnderBar(g2d::Ref* /*sender*/) {
    sellMode_ = !sellMode_;
    if (!sellMode_) {
        clearMarks();
        redraw();
        return;
    }
    showManageHalves();
    drawManageModeLabels();
}

// --- item taps ------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbSelectItem(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!node) return;
    const int index = node->getTag();
    if (index < 0 || index >= static_cast<int>(shownKeys_.size())) return;
    selectedItem = shownKeys_[static_cast<std::size_t>(index)];
    Item* item = itemWithKey(selectedItem);
    if (!item) return;
    if (type == kEquipRole) {
        PopupDialog::addConfirmDialog(this, text("COMMON", "NOTICE"), text("ITEM", "CONFIRM_EQUIP"), this,
                                      menu_selector(SceneMyPageItemList::cbSelectItem_Equip));
        return;
    }
    if (sellMode_) {
        item->selected = !item->selected;
        if (g2d::Node* row = node->getParent())
            if (g2d::Node* check = row->getChildByName("check" + std::to_string(index)))
                check->setVisible(item->selected);
        drawManageModeLabels();
        return;
    }
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneItem::curItem = SceneItem::ItemRef{selectedItem, "", -1};
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(SceneItem::kName, 0));
}

// --- selling --------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbSell(g2d::Ref* /*sender*/) {
    std::vector<std::string> keys;
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getItemCount(); ++i)
        if (const Item* item = holdings->getItem(i); item && item->selected) keys.push_back(item->key);
    // No mark, no request, and so no spinner.
    if (keys.empty()) return;
    vu::showLoadingBar(this);
    HttpRequest::Item::sells(LoginInfoModel::inst().key, keys, this,
                             httpcallback_selector(SceneMyPageItemList::ncbSell));
}

void SceneMyPageItemList::ncbSell(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    GameData::getInstance()->sortItemList(curSortType);
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

// --- equipping ------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbSelectItem_Equip(g2d::Ref* /*sender*/) {
    const Card* card = GameData::getInstance()->getCard(SceneCard::curCardKey);
    if (!card || !itemWithKey(selectedItem)) {
        GameData::getInstance()->goPrevPage();
        return;
    }
    // The dialog compares these with the totals the server's card gives.
    atkBefore_ = card->totalATK;
    hpBefore_ = card->totalHP;
    vu::showLoadingBar(this);
    HttpRequest::Card::setItem(LoginInfoModel::inst().key, SceneCard::curCardKey, selectedItem,
                               SceneCard::selectedSlot + 1, this,
                               httpcallback_selector(SceneMyPageItemList::ncbEquip));
}

void SceneMyPageItemList::ncbEquip(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        // Nothing was equipped: the picker stays as it was.
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    UserInfo::instance()->sortCardList(SceneMyPageCardList::curSortType);
    showEquipPopup();
}

void SceneMyPageItemList::showEquipPopup() {
    const Card* card = GameData::getInstance()->getCard(SceneCard::curCardKey);
    if (!card) {
        cbEquipPopup(nullptr);
        return;
    }
    const Item* worn = SceneCard::selectedSlot == 0 ? card->getItem1() : card->getItem2();
    const bool atk = worn ? worn->atk >= 1 : card->totalATK != atkBefore_;
    const std::string message =
        atk ? vu::formatText(text("ITEM", "POP_EQUIP_DES_ATK"), {atkBefore_, card->totalATK})
            : vu::formatText(text("ITEM", "POP_EQUIP_DES_HP"), {hpBefore_, card->totalHP});
    PopupDialog::addOKDialog(this, text("COMMON", "NOTICE"), message, this,
                             menu_selector(SceneMyPageItemList::cbEquipPopup));
}

void SceneMyPageItemList::cbEquipPopup(g2d::Ref* /*sender*/) {
    GameData::getInstance()->sortItemList(curSortType);
    GameData::getInstance()->goPrevPage();
}

}  // namespace KRV
