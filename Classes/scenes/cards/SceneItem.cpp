/*
 * Shows one item on a page of its own and lets the player sell it, or take it off if a card wears
 * it. The caller fills the static curItem before scene() builds the page; onEnter then resolves
 * that key to an Item and stacks five rows in a list. The last row holds a button that opens a
 * confirm dialog, whose handler sends a request naming the item by key. The reply handler hides
 * the loading bar and, on success, drops the pointer, re-sorts the lists and goes back a page. On
 * an error the page stays as it was.
 */
#include "scenes/cards/SceneItem.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/Item.h"
#include "data/UserInfo.h"
#include "data/model/ItemListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "net/HttpRequest/HttpRequestCard.h"
#include "net/HttpRequest/HttpRequestItem.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

SceneItem::ItemRef SceneItem::curItem;
// Set in scene() rather than onEnter, so it already points at the page before the page is entered.
SceneItem* SceneItem::instance = nullptr;

namespace {

using namespace CardScreenParts;
using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kButtonPriority = -129;
constexpr float kListMargin = 128;
constexpr float kRowGap = 4;
const g2d::Color3B kShadow(64, 64, 64);
const g2d::Color3B kDescriptionColour(255, 188, 29);
const g2d::Color3B kGoDetailColour(255, 255, 0);

// The row gets its size before it joins the list and is returned empty for the caller to fill.
// Rows stand in the order of these calls, so the order of the add...Row calls in onEnter is the
// order on the page.
vu::TableNode* addRow(vu::TableView* list, float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(SceneTabMenuBase::kDesignWidth, height));
    list->push_back(row);
    return row;
}

// True for the two language codes whose sell question names the price before the item;
// cbSellDialog swaps its arguments on this.
bool chineseFirstPrice() {
    const std::string language = GameData::getInstance()->getLanguageType();
    return language == "s_cn" || language == "t_cn";
}

}  // namespace

// Forgets the page without destroying it; the scene that holds it still owns it.
void SceneItem::resetStatics() {
    curItem = ItemRef{};
    instance = nullptr;
}

// The card key decides first: once it is set, itemKey is not looked at. A ref with a card key but
// the default slot of -1 therefore gives null, as does a card that is gone.
Item* SceneItem::resolve(const ItemRef& ref) {
    if (ref.worn()) {
        const Card* card = GameData::getInstance()->getCard(ref.cardKey);
        if (!card) return nullptr;
        if (ref.slot == 0) return card->getItem1();
        if (ref.slot == 1) return card->getItem2();
        return nullptr;
    }
    if (ref.itemKey.empty()) return nullptr;
    const UserInfo* holdings = UserInfo::instance();
    // A linear search by key over the player's items; empty entries are skipped, and a key that is
    // not found ends in null.
    for (int i = 0; i < holdings->getItemCount(); ++i)
        if (Item* item = holdings->getItem(i); item && item->key == ref.itemKey) return item;
    return nullptr;
}

g2d::Color3B SceneItem::classColour(int itemClass) {
    switch (itemClass) {
        case 1:
            return g2d::Color3B(214, 62, 46);
        case 2:
            return g2d::Color3B(57, 152, 201);
        case 3:
            return g2d::Color3B(46, 186, 81);
        case 4:
            return g2d::Color3B(218, 206, 27);
        default:
            return g2d::Color3B(192, 192, 192);
    }
}

// The names come from the class marks shared with the card summary. A null there means the class
// has no marks, which selects the common picture.
const char* SceneItem::classPicture(int itemClass) {
    const CardSummary::ClassMarks* marks = CardSummary::classMarks(itemClass);
    return marks ? marks->caption : "class_text_common.png";
}

SceneItem* SceneItem::create() {
    return initialisedScreen(new SceneItem(), kName);
}

g2d::Scene* SceneItem::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneItem* screen = create();
    instance = screen;
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    // The stack is emptied before this page's factory goes on it, so entries of earlier pages do
    // not stay beneath it.
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneItem::scene);
    return scene;
}

// --- entering -------------------------------------------------------------------------------------------

void SceneItem::onEnter() {
    // The sheets are loaded first because the rows below ask for their pictures by frame name.
    for (const char* sheet : {"common.plist", "number.plist", "result.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Set ahead of the base onEnter, so the base finds this page's tab whenever it reads the
    // index.
    tabIndex = kTabCards;
    SceneTabMenuBase::onEnter();
    setKeypadEnabled(true);
    GameData::getInstance()->setPrevPage(kName, 0);
    item_ = resolve(curItem);
    if (!item_) {
        // The key names nothing any more (sold, taken off): back to where the player came from.
        GameData::getInstance()->goPrevPage();
        // No row has been built at this point. The row methods use item_ without a null test and
        // rely on this return.
        return;
    }
    // A copy of the key outlives the pointer, so cbSell can name the item without touching item_.
    itemKey_ = item_->key;
    // Seeing the page counts as having seen the item. An item that the list model does not hold is
    // passed over.
    if (auto found = ItemListModel::inst().items.find(item_->key); found != ItemListModel::inst().items.end())
        found->second.isNew = false;
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    vu::TableView* list = vu::TableView::create();
    // The list gives up 128 units of the window height: at a height of 480 it is 352 high.
    list->initWithSize(g2d::Size(kDesignWidth, height - kListMargin));
    list->setPosition(g2d::Vec2(0, kListY));
    list->setGap(kRowGap);
    addChild(list, 1);
    addNameRow(list);
    addPictureRow(list);
    addStatRow(list);
    addDescriptionRow(list);
    addActionRow(list);
}

void SceneItem::onExit() {
    // A newer page may have put itself into instance in scene() before this one leaves, so the
    // pointer is cleared just when it is still this page's.
    if (instance == this) instance = nullptr;
    SceneTabMenuBase::onExit();
}

void SceneItem::keyBackClicked() {
    // While a request is running the key does nothing, so the page is still there for the reply
    // handler. A running tutorial blocks it as well. After that an open dialog is closed before
    // the page itself is left.
    if (HttpConnector::_requestCount != 0 || SceneTuto::saveIndexTutorial > 0) return;
    if (!GameData::getInstance()->getOpenDialogs().empty()) {
        GameData::getInstance()->closePopup();
        return;
    }
    GameData::getInstance()->goPrevPage();
}

// --- the rows -------------------------------------------------------------------------------------------

void SceneItem::addNameRow(vu::TableView* list) {
    vu::TableNode* row = addRow(list, 30);
    const g2d::Point centre(kDesignWidth / 2, 15);
    // The name is drawn twice: the shadow lies one unit to the right and one below, at order 0,
    // under the coloured text at order 1.
    vu::addLabel(row, item_->name, nullptr, 15, kShadow, centre + g2d::Point(1, -4), 0, kCentre);
    vu::addLabel(row, item_->name, nullptr, 15, classColour(item_->itemClass), centre + g2d::Point(0, -3), 1,
                 kCentre)
        ->setName("name");
}

void SceneItem::addPictureRow(vu::TableView* list) {
    g2d::Sprite* effect = picture("effectimg_7.png");
    // The row is at least 60 high and grows with a taller picture, so the effect is not cut short
    // by the row.
    vu::TableNode* row = addRow(list, std::max(60.0f, effect->getContentSize().height));
    const g2d::Point centre(kDesignWidth / 2, row->getContentSize().height / 2);
    vu::addSprite(row, effect, centre, 0, kCentre);
    vu::addSprite(row, item_->createItemView(), centre, 1, kCentre)->setName("picture");
}

void SceneItem::addStatRow(vu::TableView* list) {
    g2d::Sprite* box = picture("item_stat_box.png");
    vu::TableNode* row = addRow(list, std::max(60.0f, box->getContentSize().height));
    const g2d::Point centre(kDesignWidth / 2, row->getContentSize().height / 2);
    vu::addSprite(row, box, centre, 0, kCentre);
    const std::string classImage = classPicture(item_->itemClass);
    vu::addSprite(row, picture(classImage), centre + g2d::Point(-60, 15), 1, kCentre)->setName(classImage);
    // One stat is shown, and attack wins: an item with 12 attack and 30 health shows 12 with the
    // attack icon. With neither above zero, both icon and number are left out.
    const bool atk = item_->atk > 0;
    if (atk || item_->hp > 0) {
        vu::addSprite(row, picture(atk ? "att_mi.png" : "hp_mi.png"), centre + g2d::Point(20, 15), 1, kCentre)
            ->setName(atk ? "atkIcon" : "hpIcon");
        GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_box_%d.png", 0, false, false, 1);
        number->setNumber(atk ? item_->atk : item_->hp);
        // Anchored at its right edge, the number grows leftwards from a fixed end as digits are
        // added.
        number->setAnchorPoint(g2d::Vec2(1, 0.5f));
        number->setPosition(centre + g2d::Point(85, 15));
        number->setName("stat");
        row->addChild(number, 1);
    }
    vu::addLabel(row, text("ITEM", "ITEM_HINT"), nullptr, 8, vu::kWhite, centre + g2d::Point(0, -10),
                 g2d::Size(150, 35), g2d::TextHAlignment::CENTER, 1, kCentre);
}

void SceneItem::addDescriptionRow(vu::TableView* list) {
    vu::TableNode* row = addRow(list, 35);
    // The text box is 50 high around the middle of a 35 high row, so it reaches 7.5 units beyond
    // each edge of the row.
    vu::addLabel(row, item_->description, nullptr, 10, kDescriptionColour,
                 g2d::Point(kDesignWidth / 2, 17.5f), g2d::Size(190, 50), g2d::TextHAlignment::CENTER, 1,
                 kCentre)
        ->setName("description");
}

void SceneItem::addActionRow(vu::TableView* list) {
    vu::TableNode* row = addRow(list, 60);
    const g2d::Point at(kDesignWidth / 2, 40);
    // The same worn() test guards cbRemove and cbSell, so the button shown and the request it
    // leads to agree.
    if (curItem.worn())
        GameData::addRedButton(row, text("BUTTON", "DESTROY"), this, menu_selector(SceneItem::cbRemoveDialog),
                               at, 1, kCentre, kButtonPriority, false)
            ->setName("destroy");
    else
        GameData::addBlueButton(row, text("BUTTON", "SELL"), this, menu_selector(SceneItem::cbSellDialog), at,
                                1, kCentre, kButtonPriority, false)
            ->setName("sell");
    vu::addLabel(row, text("ITEM", "EQUIP_GO_DETAIL"), nullptr, 13, kGoDetailColour,
                 g2d::Point(kDesignWidth / 2, 8), 1, kCentre);
}

// --- actions --------------------------------------------------------------------------------------------

void SceneItem::cbRemoveDialog(g2d::Ref* /*sender*/) {
    // Nothing is sent from here; cbRemove is handed to the dialog as its confirm handler.
    PopupDialog::addConfirmDialog(this, "", text("ITEM", "DESTROY"), this,
                                  menu_selector(SceneItem::cbRemove));
}

void SceneItem::cbRemove(g2d::Ref* /*sender*/) {
    if (!curItem.worn()) return;
    vu::showLoadingBar(this);
    // Slots count from 0 in ItemRef but from 1 in the request: slot 0 is sent as 1 and slot 1 as
    // 2.
    HttpRequest::Card::removeItem(LoginInfoModel::inst().key, curItem.cardKey, curItem.slot + 1, this,
                                  httpcallback_selector(SceneItem::ncbRemove));
}

void SceneItem::cbSellDialog(g2d::Ref* /*sender*/) {
    if (!item_) return;
    const std::string format = text("ITEM", "SELL_CONFIRM");
    // Arguments are filled in by position, so their order has to match the order in which the
    // translated text uses them.
    const std::string question = chineseFirstPrice() ? vu::formatText(format, {item_->price, item_->name})
                                                     : vu::formatText(format, {item_->name, item_->price});
    PopupDialog::addConfirmDialog(this, text("COMMON", "NOTICE"), question, this,
                                  menu_selector(SceneItem::cbSell));
}

void SceneItem::cbSell(g2d::Ref* /*sender*/) {
    if (curItem.worn() || itemKey_.empty()) return;
    vu::showLoadingBar(this);
    HttpRequest::Item::sell(LoginInfoModel::inst().key, itemKey_, this,
                            httpcallback_selector(SceneItem::ncbSell));
}

void SceneItem::ncbRemove(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error test, so a failed request does not leave the bar over the page.
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    // Cleared before the lists are sorted and the page is left, so getItem() no longer hands out
    // the item that was taken off.
    item_ = nullptr;
    UserInfo::instance()->sortCardList(0);
    GameData::getInstance()->sortItemList(0);
    GameData::getInstance()->goPrevPage();
}

void SceneItem::ncbSell(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    item_ = nullptr;
    // Logged after the error test, so a refused sale is not counted.
    ZRFlurry::EventLogParameter("WEAPONE", "EVENT", "SELL");
    GameData::getInstance()->sortItemList(0);
    GameData::getInstance()->goPrevPage();
}

}  // namespace KRV
