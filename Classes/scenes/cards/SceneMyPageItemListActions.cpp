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

// The same layout goes to both build and drawTotals, so the row and the totals written into it
// later agree on texts and places.
const SaleBarLayout kSaleLayout{"ITEM", "ITEM_COUNT_TITLE", 80, 110, 40, "ITEM", "ITEM_SELL_COUNT"};

// Walks the player's holdings and returns the first item with this key, passing over null entries.
// It gives null when no item has the key, which callers must expect: a key can outlast its item.
Item* itemWithKey(const std::string& key) {
    const UserInfo* holdings = UserInfo::instance();
    for (int i = 0; i < holdings->getItemCount(); ++i)
        if (Item* item = holdings->getItem(i); item && item->key == key) return item;
    return nullptr;
}

}  // namespace

// --- the header row -------------------------------------------------------------------------------------

void SceneMyPageItemList::addManageRow() {
    list_->push_back(saleBar_.build(kSaleLayout, this, menu_selector(SceneMyPageItemList::cbChangeSellMode),
                                    menu_selector(SceneMyPageItemList::cbSell)));
    // The bar has just been built anew, so which half shows is taken from sellMode_ before the
    // labels are drawn.
    saleBar_.showHalves(sellMode_);
    drawManageModeLabels();
}

// Outside sell mode the bar shows the number of items held against the maximum. In sell mode it
// shows totals over the marked items in the whole holdings, so marks made on another page count as
// well.
void SceneMyPageItemList::drawManageModeLabels() {
    const UserInfo* holdings = UserInfo::instance();
    if (!sellMode_) {
        saleBar_.drawCount(holdings->getItemCount(), ItemListModel::inst().maxCount);
        return;
    }
    saleBar_.drawTotals(kSaleLayout, markedTotals<Item>(holdings->getItemCount(),
                                                        [holdings](int i) { return holdings->getItem(i); }));
}

// The marks live in the items themselves, not in this scene, and would outlast the page. The walk
// therefore covers the whole holdings rather than the keys on the page.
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
    // Leaving sell mode clears the marks before the redraw, so that nothing is drawn from a stale
    // mark. Entering it needs just the bar changed, because the cells stay where they are.
    if (!sellMode_) {
        clearMarks();
        redraw();
        return;
    }
    saleBar_.showHalves(sellMode_);
    drawManageModeLabels();
}

// --- item taps ------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbSelectItem(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!node) return;
    // The tag is the item's place on the page and the index into shownKeys_: tag 3 means the
    // fourth key. A tag outside the list is ignored before anything is stored.
    const int index = node->getTag();
    if (index < 0 || index >= static_cast<int>(shownKeys_.size())) return;
    selectedItem = shownKeys_[static_cast<std::size_t>(index)];
    // From here on the item is found by its key. If it is no longer held, the tap ends without a
    // dialog, a mark or a change of scene.
    Item* item = itemWithKey(selectedItem);
    if (!item) return;
    // The equip role is tested before sell mode, so a tap in the picker asks for confirmation and
    // nothing else. The confirm handler gets no item and reads selectedItem instead.
    if (type == kEquipRole) {
        PopupDialog::addConfirmDialog(this, text("COMMON", "NOTICE"), text("ITEM", "CONFIRM_EQUIP"), this,
                                      menu_selector(SceneMyPageItemList::cbSelectItem_Equip));
        return;
    }
    if (sellMode_) {
        // The mark is flipped in the item, then the matching check picture follows it. That
        // picture is a sibling of the tapped node, found by name: index 5 looks for "check5". The
        // list needs no rebuild, just new totals.
        item->selected = !item->selected;
        if (g2d::Node* row = node->getParent())
            if (g2d::Node* check = row->getChildByName("check" + std::to_string(index)))
                check->setVisible(item->selected);
        drawManageModeLabels();
        return;
    }
    // This page is recorded as the previous one before the scene changes, so the item page has
    // somewhere to return to.
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneItem::curItem = SceneItem::ItemRef{selectedItem, "", -1};
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(SceneItem::kName, 0));
}

// --- selling --------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbSell(g2d::Ref* /*sender*/) {
    // The keys come from the whole holdings, so an item marked on one page is sold even if another
    // page is showing.
    const UserInfo* holdings = UserInfo::instance();
    const std::vector<std::string> keys =
        markedKeysOf<Item>(holdings->getItemCount(), [holdings](int i) { return holdings->getItem(i); });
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
    // After a refusal the scene, its sell mode and the marks stay as they were. After a sale the
    // holdings are sorted first, and the new scene then starts outside sell mode.
    GameData::getInstance()->sortItemList(curSortType);
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

// --- equipping ------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbSelectItem_Equip(g2d::Ref* /*sender*/) {
    // Card and item are both looked up again, since the confirm dialog stood open in between. If
    // either is gone, no request is sent and the player goes back a page.
    const Card* card = GameData::getInstance()->getCard(SceneCard::curCardKey);
    if (!card || !itemWithKey(selectedItem)) {
        GameData::getInstance()->goPrevPage();
        return;
    }
    // The dialog compares these with the totals the server's card gives.
    atkBefore_ = card->totalATK;
    hpBefore_ = card->totalHP;
    vu::showLoadingBar(this);
    // The selected slot counts from 0 and the request counts from 1, so slot 0 is sent as 1,
    // matching getItem1.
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
    // Equipping can change the card's totals, so the card list is put back into its own chosen
    // order before the result is shown.
    UserInfo::instance()->sortCardList(SceneMyPageCardList::curSortType);
    showEquipPopup();
}

void SceneMyPageItemList::showEquipPopup() {
    const Card* card = GameData::getInstance()->getCard(SceneCard::curCardKey);
    // Without the card there are no totals to compare, so this goes straight to what the dialog's
    // OK would do.
    if (!card) {
        cbEquipPopup(nullptr);
        return;
    }
    // The worn item decides which total the message reports: ATK if the item gives at least 1,
    // otherwise HP. If no item is found in the slot, a changed ATK total decides. With ATK 100
    // before and 120 now, the message gets 100 and 120.
    const Item* worn = SceneCard::selectedSlot == 0 ? card->getItem1() : card->getItem2();
    const bool atk = worn ? worn->atk >= 1 : card->totalATK != atkBefore_;
    const std::string message =
        atk ? vu::formatText(text("ITEM", "POP_EQUIP_DES_ATK"), {atkBefore_, card->totalATK})
            : vu::formatText(text("ITEM", "POP_EQUIP_DES_HP"), {hpBefore_, card->totalHP});
    PopupDialog::addOKDialog(this, text("COMMON", "NOTICE"), message, this,
                             menu_selector(SceneMyPageItemList::cbEquipPopup));
}

// Reached from the dialog's OK or directly with a null sender, so the sender must stay unused.
void SceneMyPageItemList::cbEquipPopup(g2d::Ref* /*sender*/) {
    GameData::getInstance()->sortItemList(curSortType);
    GameData::getInstance()->goPrevPage();
}

}  // namespace KRV
