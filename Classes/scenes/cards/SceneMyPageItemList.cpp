/*
 * Shows the player's items a page at a time, either as a browsing list with tabs, a sell row and a
 * fixed pager, or as a picker for equipping with a hint and a pager that scrolls with the items.
 * The static type chooses between the two, and the other statics carry sort order and page from
 * one visit to the next. onEnter builds the fixed parts and sorts the holdings, then showItemsList
 * cuts the current page out of them. Paging and sorting change the statics and go through redraw,
 * which empties the list and fills it again.
 */
#include "scenes/cards/SceneMyPageItemList.h"

#include <algorithm>
#include <array>

#include "Engine/ZR_Engine.h"
#include "data/Item.h"
#include "data/UserInfo.h"
#include "data/model/ItemListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardBookParts.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneItem.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"

namespace KRV {

int SceneMyPageItemList::type = 0;
std::string SceneMyPageItemList::selectedItem;
// An index into the captions of SetComboBox_SortType, also passed to sortItemList; 1 reads
// SORT_ATTACK.
int SceneMyPageItemList::curSortType = 1;
int SceneMyPageItemList::curPage = 1;
// Worked out again by showItemsList on each draw, so the value here only serves until the first
// one.
int SceneMyPageItemList::totalPage = 1;

namespace {

using namespace CardScreenParts;
using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
constexpr int kButtonPriority = -129;
// Above the item cells, whose rows may scroll under the pager.
constexpr int kArrowPriority = -133;
// The sort chooser sits above the pager's arrows and keeps its captions whole.
const cardbook::ChooserStyle kSortStyle{-140, -141, 0, "button_blue"};
constexpr float kRowHeight = 90;
constexpr float kFooterHeight = 50;
// Centre of the first column. With a step of 73 the next ones fall at 123.5 and 196.5.
constexpr float kItemX0 = 50.5f;
constexpr float kItemStep = 73;
constexpr float kItemY = 55;
constexpr float kStatY = 14;
constexpr float kPagerFromBottom = 73;
constexpr float kSortLabelWidth = 45;
const g2d::Color3B kTitleColour(198, 175, 163);
const g2d::Color3B kHintColour(240, 230, 140);

}  // namespace

// Repeats the starting values of the definitions above; a change to one belongs in the other as
// well.
void SceneMyPageItemList::resetStatics() {
    type = 0;
    selectedItem.clear();
    curSortType = 1;
    curPage = 1;
    totalPage = 1;
}

// Rounds up, so a part-filled page counts: one item more than kItemsPerPage gives 2 pages, exactly
// kItemsPerPage gives 1. An empty or negative count gives 0, not 1.
int SceneMyPageItemList::pageCount(int count) {
    return count <= 0 ? 0 : (count + kItemsPerPage - 1) / kItemsPerPage;
}

SceneMyPageItemList* SceneMyPageItemList::create() {
    return initialisedScreen(new SceneMyPageItemList(), kName);
}

g2d::Scene* SceneMyPageItemList::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMyPageItemList::scene);
}

// --- entering -------------------------------------------------------------------------------------------

void SceneMyPageItemList::onEnter() {
    // The sheets are loaded before the header, hint, pager and cells ask for their pictures.
    for (const char* sheet : {"common.plist", "number.plist", "card.plist", "rank.plist", "quest.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Any value other than the equip role becomes the list role, so the later tests need to tell
    // only two cases apart.
    if (type != kEquipRole) type = kListRole;
    // The tab and view type are set ahead of the base class's onEnter, so that it runs with this
    // screen's values.
    tabIndex = kTabCards;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    setKeypadEnabled(true);
    // The chooser and sell mode start closed on each entry, unlike the page and sort order, which
    // are static and persist.
    sortList_ = nullptr;
    sellMode_ = false;
    GameData::getInstance()->setPrevPage(kName, 0);
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    list_ = vu::TableView::create();
    if (type == kEquipRole) {
        hideTabMenu();
        list_->initWithSize(g2d::Size(kDesignWidth, height - 90));
    } else {
        showTabMenu();
        // On a screen 480 high this list is 278 high and reaches from 135 to 413, leaving room for
        // the pager below and the header above. The equip list would be 390 high.
        list_->initWithSize(g2d::Size(kDesignWidth, height - 202));
        list_->setPosition(g2d::Vec2(0, 135));
    }
    list_->setGap(1);
    vu::addClippedList(this, list_, 1);
    addHeader();
    if (type == kEquipRole) addHint();
    // Pages are cut from the holdings by index, so the order must be settled before the first page
    // is drawn.
    GameData::getInstance()->sortItemList(curSortType);
    // The pager comes before showItemsList because that ends in updatePager, which sets the
    // numbers and arrows made here. The equip role gets its pager from addFooterRow instead.
    if (type == kListRole) addPager();
    showItemsList();
}

void SceneMyPageItemList::onExit() {
    // The equip role lasts for one visit: the next entry is a plain list unless type is set again
    // after this.
    type = kListRole;
    SceneTabMenuBase::onExit();
}

void SceneMyPageItemList::addHeader() {
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    g2d::Node* bar = g2d::Node::create();
    bar->setContentSize(g2d::Size(kTitleBarWidth, kTitleBarHeight));
    // The bar sits 25 higher in the equip role, where the tab menu is hidden.
    vu::setAnchorAlignment(bar, kCentre,
                           g2d::Point(kDesignWidth / 2, height - (type == kEquipRole ? 20 : 45)));
    addChild(bar, kTitleBarDepth);
    g2d::Sprite* plate = vu::addSprite(bar, picture("topic_with_back.png"),
                                       g2d::Point(0, kTitleBarHeight / 2), 0, kMiddleLeft);
    // The plate is the bar: a picture of another size is stretched to it.
    if (plate->getContentSize().width > 0 && plate->getContentSize().height > 0) {
        plate->setScaleX(kTitleBarWidth / plate->getContentSize().width);
        plate->setScaleY(kTitleBarHeight / plate->getContentSize().height);
    }
    vu::addLabel(bar, text("ITEM", "ITEM"), nullptr, 14, kTitleColour,
                 g2d::Point(kTitleBarWidth / 2, kTitleBarHeight / 2), 1, kCentre);
    // Tracks the free right edge of the bar. In the list role the help button takes its width off
    // it; if the button were 30 wide and the select box 80, the box's left edge would lie 110 from
    // the bar's end.
    float right = kTitleBarWidth;
    if (type == kEquipRole) {
        vu::addButton(bar, picture("button_back1.png"), picture("button_back1_down.png"), this,
                      menu_selector(SceneMyPageItemList::cbBack), g2d::Point(0, kTitleBarHeight / 2), 3,
                      kMiddleLeft, kButtonPriority, false)
            ->clickSound = "back_btn.mp3";
    } else {
        vu::Button* help =
            vu::addButton(bar, picture("button_help.png"), picture("button_help_down.png"), this,
                          menu_selector(SceneMyPageItemList::cbHelp), g2d::Point(right, kTitleBarHeight / 2),
                          3, kMiddleRight, kButtonPriority, false);
        help->clickSound = "ew_btn_01.mp3";
        right -= help->getContentSize().width;
    }
    // Measured before the button is made, because the button is placed by its left edge and has to
    // end at the free right edge.
    g2d::Sprite* boxPicture = picture("list_selectbox.png");
    const float boxWidth = boxPicture->getContentSize().width;
    vu::Button* selector = vu::addButton(
        bar, boxPicture, nullptr, this, menu_selector(SceneMyPageItemList::cbOpenSortList),
        g2d::Point(right - boxWidth, kTitleBarHeight / 2), 3, kMiddleLeft, kButtonPriority, false);
    selector->setName("sortSelector");
    // A button's children are placed from its anchor, here its left edge.
    const g2d::Point middle = vu::buttonCentre(selector);
    const g2d::Point arrowAt = middle + g2d::Point(boxWidth / 2 - 6, 0);
    sortLabel_ = vu::addLabel(selector, "", nullptr, 10, vu::kWhite, middle + g2d::Point(-5, 0), 4, kCentre);
    sortDownArrow_ = vu::addSprite(selector, picture("list_selectbox_down.png"), arrowAt, 4, kCentre);
    sortUpArrow_ = vu::addSprite(selector, picture("list_selectbox_up.png"), arrowAt, 4, kCentre);
    // Comes last because it fills the caption and shows one of the two arrows, all of which must
    // exist by now. Until this call the caption is empty and both arrows are present.
    SetComboBox_SortType(curSortType);
}

// The text box is 10 narrower than the glass but at least 200 wide: a glass of 300 gives 290, one
// of 190 gives 200.
void SceneMyPageItemList::addHint() {
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    g2d::Sprite* glass =
        vu::addSprite(this, picture("box_glass.png"), g2d::Point(kDesignWidth / 2, height - 36), 2,
                      vu::kAlignTop | vu::kAlignHCenter);
    const g2d::Size size = glass->getContentSize();
    vu::addLabel(glass, text("ITEM", "ITEM_HINT"), nullptr, 10, kHintColour,
                 g2d::Point(size.width / 2, size.height / 2),
                 g2d::Size(std::max(200.0f, size.width - 10), 40), g2d::TextHAlignment::CENTER, 1, kCentre)
        ->setName("hint");
}

void SceneMyPageItemList::addPager() {
    g2d::Node* bar = vu::addSprite(this, picture("blackbox.png"),
                                   g2d::Point(kDesignWidth / 2, kPagerFromBottom), 5, kCentre);
    // Stretches the picture to the full design width. The lower bound of 1 avoids a division by
    // zero for a picture without width.
    bar->setScaleX(kDesignWidth / std::max(1.0f, bar->getContentSize().width));
    vu::addSprite(this, picture("num_stat_big_divide.png"), g2d::Point(160, kPagerFromBottom), 6, kCentre);
    // The current page is anchored at its right edge and the total at its left, 10 to either side
    // of the divider at 160, so extra digits grow outwards and do not run into it.
    curPageNumber_ = addDigits(this, "num_stat_big_%d.png", curPage, g2d::Point(150, kPagerFromBottom),
                               g2d::Vec2(1, 0.5f), 6, 0.5f);
    totalPageNumber_ = addDigits(this, "num_stat_big_%d.png", totalPage, g2d::Point(170, kPagerFromBottom),
                                 g2d::Vec2(0, 0.5f), 6, 0.5f);
    prevArrow_ = cardbook::addPageArrow(this, this, menu_selector(SceneMyPageItemList::cbPrevPage),
                                        g2d::Point(60, kPagerFromBottom), false, 6, kArrowPriority, true);
    nextArrow_ = cardbook::addPageArrow(this, this, menu_selector(SceneMyPageItemList::cbNextPage),
                                        g2d::Point(260, kPagerFromBottom), true, 6, kArrowPriority, true);
}

void SceneMyPageItemList::SetComboBox_SortType(int sort) {
    // The attack and HP captions each appear twice; the arrow, not the text, tells the two
    // directions apart.
    static const std::array<const char*, kSortCount> keys = {"SORT_NEW", "SORT_ATTACK", "SORT_ATTACK",
                                                             "SORT_HP", "SORT_HP"};
    // An unknown sort leaves the box unchanged. The label is tested on behalf of the arrows as
    // well, since addHeader makes all three together.
    if (sort < 0 || sort >= kSortCount || !sortLabel_) return;
    sortLabel_->setString(text("CARD", keys[static_cast<std::size_t>(sort)]));
    // Done after the text is set, because the width to fit depends on the caption.
    shrinkTo(sortLabel_, kSortLabelWidth);
    const bool up = sort == UserInfo::kSortAtkAscending || sort == UserInfo::kSortHpAscending;
    sortUpArrow_->setVisible(up);
    sortDownArrow_->setVisible(!up);
}

// --- drawing --------------------------------------------------------------------------------------------

void SceneMyPageItemList::showItemsList() {
    // Emptied so that addItemCell can refill it in drawing order, one key for each cell on the
    // page.
    shownKeys_.clear();
    // The former bar's row went with the cleared list, so a fresh one takes its place.
    // addManageRow builds it again below, in the list role only.
    saleBar_ = SaleBar();
    const UserInfo* holdings = UserInfo::instance();
    const int count = holdings->getItemCount();
    // Having no items adds a notice but does not end the method: the sell row and the pager still
    // follow, and the item loop stops at once.
    if (count == 0) {
        g2d::Sprite* box = picture("box_common.png");
        vu::TableNode* row = vu::TableNode::create();
        row->setContentSize(g2d::Size(kDesignWidth, std::max(40.0f, box->getContentSize().height)));
        const g2d::Point middle(kDesignWidth / 2, row->getContentSize().height / 2);
        vu::addSprite(row, box, middle, 0, kCentre);
        vu::addLabel(row, text("ITEM", "NO_ITEMS"), nullptr, 10, vu::kWhite, middle, 1, kCentre)
            ->setName("noItems");
        list_->push_back(row);
    }
    if (type == kListRole) addManageRow();
    totalPage = pageCount(count);
    // Pages count from 1 and items from 0, so page 1 starts at item 0 and page 3 at twice
    // kItemsPerPage.
    const int first = (curPage - 1) * kItemsPerPage;
    vu::TableNode* row = nullptr;
    for (int k = 0; k < kItemsPerPage; ++k) {
        Item* item = holdings->getItem(first + k);
        // Ends a short last page; this relies on getItem giving null past the last item.
        if (!item) break;
        // True for the first item, so row is set before any cell is added. Rows are made only when
        // an item needs one, which leaves no blank rows on a short page.
        if (k % kItemsPerRow == 0) {
            row = vu::TableNode::create();
            row->setContentSize(g2d::Size(kDesignWidth, kRowHeight));
            list_->push_back(row);
        }
        addItemCell(row, item, k);
    }
    // The list role's pager is already on the screen and only needs new values. The equip footer
    // is a list row and has to be made on each draw, after the items so that it ends the list.
    if (type == kListRole)
        updatePager();
    else
        addFooterRow();
}

void SceneMyPageItemList::addItemCell(g2d::Node* row, Item* item, int indexOnPage) {
    // The column is the remainder within the row: an index of kItemsPerRow + 1 is column 1, at
    // 123.5.
    const float x = kItemX0 + kItemStep * static_cast<float>(indexOnPage % kItemsPerRow);
    // The key's position here equals the button's tag set below, which ties a tapped cell to its
    // item.
    shownKeys_.push_back(item->key);
    g2d::Sprite* view = item->createItemView();
    vu::Button* button =
        vu::addButton(row, view, nullptr, this, menu_selector(SceneMyPageItemList::cbSelectItem),
                      g2d::Point(x, kItemY), 1, kCentre, kButtonPriority, false);
    button->setTag(indexOnPage);
    button->setName("item" + std::to_string(indexOnPage));
    const g2d::Size size = button->getContentSize();
    // The check is created for unmarked items too, only hidden, so a mark can be shown later
    // without rebuilding the row.
    g2d::Sprite* check =
        vu::addSprite(row, picture("card_check.png"), g2d::Point(x, kItemY + size.height / 2), 3, kCentre);
    check->setName("check" + std::to_string(indexOnPage));
    check->setVisible(item->selected);
    // Attack wins when an item has both: atk 12 with hp 30 shows only 12. With neither at 1 or
    // more, no icon or number is drawn.
    const bool atk = item->atk >= 1;
    if (atk || item->hp >= 1) {
        vu::addSprite(row, picture(atk ? "att_mi.png" : "hp_mi.png"), g2d::Point(x - 34, kStatY), 2,
                      kMiddleLeft)
            ->setScale(0.8f);
        addDigits(row, "num_box_%d.png", atk ? item->atk : item->hp, g2d::Point(x + 34, kStatY),
                  g2d::Vec2(1, 0.5f), 6, 1)
            ->setName("stat" + std::to_string(indexOnPage));
    }
    // The new flag is kept in the model and not on the item. An item without a record there gets
    // no badge, and find does not add an entry for it.
    const auto record = ItemListModel::inst().items.find(item->key);
    if (record != ItemListModel::inst().items.end() && record->second.isNew)
        vu::addSprite(row, picture("newimg.png"), g2d::Point(x + size.width / 2, kItemY - size.height / 2), 4,
                      kCentre)
            ->setScale(0.5f);
}

// Points the pager members at the nodes of this new row, so updatePager serves both roles. It is
// called here after the row is complete.
void SceneMyPageItemList::addFooterRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kFooterHeight));
    const float middle = kFooterHeight / 2;
    vu::addSprite(row, picture("num_stat_big_divide.png"), g2d::Point(kDesignWidth / 2, middle), 0, kCentre);
    curPageNumber_ = addDigits(row, "num_stat_big_%d.png", curPage, g2d::Point(kDesignWidth / 2 - 10, middle),
                               g2d::Vec2(1, 0.5f), 6, 0.5f);
    totalPageNumber_ = addDigits(row, "num_stat_big_%d.png", totalPage,
                                 g2d::Point(kDesignWidth / 2 + 10, middle), g2d::Vec2(0, 0.5f), 6, 0.5f);
    prevArrow_ = cardbook::addPageArrow(row, this, menu_selector(SceneMyPageItemList::cbPrevPage),
                                        g2d::Point(60, middle), false, 1, kArrowPriority, true);
    nextArrow_ = cardbook::addPageArrow(row, this, menu_selector(SceneMyPageItemList::cbNextPage),
                                        g2d::Point(260, middle), true, 1, kArrowPriority, true);
    list_->push_back(row);
    updatePager();
}

// Each part is tested because redraw clears these pointers in the equip role. On page 1 of 3 the
// previous arrow is off and the next one on; with 0 pages both are off.
void SceneMyPageItemList::updatePager() {
    if (curPageNumber_) curPageNumber_->setNumber(curPage);
    if (totalPageNumber_) totalPageNumber_->setNumber(totalPage);
    if (prevArrow_) curPage > 1 ? prevArrow_->setOn() : prevArrow_->setOff();
    if (nextArrow_) curPage < totalPage ? nextArrow_->setOn() : nextArrow_->setOff();
}

void SceneMyPageItemList::redraw() {
    // The equip footer lives in the list and goes with it.
    if (type == kEquipRole) {
        // Cleared before the list is emptied, so no member points at a removed node until
        // addFooterRow sets them again. The list role keeps its pointers, since that pager is a
        // child of the screen.
        prevArrow_ = nextArrow_ = nullptr;
        curPageNumber_ = totalPageNumber_ = nullptr;
    }
    list_->clearAllcreate();
    showItemsList();
}

// --- paging ---------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbPrevPage(g2d::Ref* /*sender*/) {
    // Holds the page at 1 even if the callback arrives while the arrow is off.
    if (curPage <= 1) return;
    --curPage;
    redraw();
}

void SceneMyPageItemList::cbNextPage(g2d::Ref* /*sender*/) {
    // Also stops an empty list, where totalPage is 0 and curPage is still 1.
    if (curPage >= totalPage) return;
    ++curPage;
    redraw();
}

// --- sorting --------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbOpenSortList(g2d::Ref* /*sender*/) {
    // A second tap while the chooser is open does nothing, so there is one chooser at most.
    if (sortList_) return;
    vu::Button* modal =
        cardbook::addChooserShade(this, this, menu_selector(SceneTabMenuBase::cbGrabEvent), kSortStyle);
    modal->setName("sortList");
    sortList_ = modal;
    // The tag is the sort value and the caption key is one higher: tag 0 shows SORT_1 at 385, tag
    // 2 shows SORT_3 at 285.
    for (int i = 0; i < kSortCount; ++i)
        cardbook::addChooserRow(modal, text("CARD", "SORT_" + std::to_string(i + 1)), i,
                                385 - 50.0f * static_cast<float>(i), this,
                                menu_selector(SceneMyPageItemList::cbCloseSortList), kSortStyle);
    cardbook::addChooserCancel(modal, kSortCancelTag, this,
                               menu_selector(SceneMyPageItemList::cbCloseSortList), kSortStyle);
}

void SceneMyPageItemList::cbCloseSortList(g2d::Ref* sender) {
    // Read before the chooser is closed, because the sender is one of its buttons and may be
    // destroyed with it.
    const int tag = CardScreenParts::tagOf(sender, kSortCancelTag);
    closeSortList();
    // A tag outside the rows, or the order already in use, just closes the chooser without sorting
    // or redrawing.
    if (tag < 0 || tag >= kSortCount || tag == curSortType) return;
    curSortType = tag;
    GameData::getInstance()->sortItemList(curSortType);
    SetComboBox_SortType(curSortType);
    // The old page number would show unrelated items under the new order, so the list starts again
    // from the front.
    curPage = 1;
    redraw();
}

void SceneMyPageItemList::closeSortList() {
    if (sortList_) sortList_->removeFromParent();
    sortList_ = nullptr;
}

// --- leaving --------------------------------------------------------------------------------------------

void SceneMyPageItemList::cbHelp(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("WEAPONE", "EVENT", "HELP BUTTON");
    // Set before the help scene is created, so that the scene is built with this mode.
    SceneHelp::mode = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneMyPageItemList::cbBack(g2d::Ref* /*sender*/) {
    // The new marks are reset only when this leaves the equip role; going back from the plain list
    // keeps them.
    if (type == kEquipRole) ItemListModel::inst().resetNew();
    GameData::getInstance()->goPrevPage();
}

void SceneMyPageItemList::keyBackClicked() {
    // The key is ignored while a request is running or the tutorial index is above zero.
    if (HttpConnector::_requestCount != 0 || SceneTuto::saveIndexTutorial > 0) return;
    // One press undoes one layer, from the top down: an open dialog first, then the sort chooser,
    // then the screen itself.
    if (!GameData::getInstance()->getOpenDialogs().empty()) {
        GameData::getInstance()->closePopup();
        return;
    }
    if (sortList_) {
        closeSortList();
        return;
    }
    // With the tabs shown the page is left directly; otherwise cbBack does it, with its reset of
    // the new marks in the equip role.
    if (isTabVisible) {
        GameData::getInstance()->goPrevPage();
        return;
    }
    cbBack(nullptr);
}

}  // namespace KRV
