#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/cards/SaleBar.h"
#include "ui/Forward.h"

namespace KRV {

class GxLabelNumber;
class Item;

// The player's unworn items, sixteen a page, in two roles: 0 the item list (sorting, paging, a sell
// mode that sells several items at once, the way into an item's page) and 6 the equip picker the
// card page opens for one empty slot, where a tap equips the item.
//
// Sections, each in its own file:
//   entering, drawing, sorting, paging, leaving   scenes/cards/SceneMyPageItemList.cpp
//   sell mode, equipping                          scenes/cards/SceneMyPageItemListActions.cpp
class SceneMyPageItemList : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMyPageItemList";
    static constexpr int kItemsPerPage = 16;
    static constexpr int kItemsPerRow = 4;
    static constexpr int kSortCount = 5;
    static constexpr int kSortCancelTag = 5;
    static constexpr int kListRole = 0;
    static constexpr int kEquipRole = 6;

    static int type;
    // The key of the item last tapped; resolved when used.
    static std::string selectedItem;
    static int curSortType;
    static int curPage;
    static int totalPage;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneMyPageItemList* create();
    // Pages of count items, rounded up.
    static int pageCount(int count);

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void cbSelectItem(g2d::Ref* sender);
    void cbSelectItem_Equip(g2d::Ref* sender);
    void cbChangeSellMode(g2d::Ref* sender);
    void cbTransformUnderBar(g2d::Ref* sender);
    void cbSell(g2d::Ref* sender);
    void ncbSell(const std::string& error, const Json::Value& data);
    void ncbEquip(const std::string& error, const Json::Value& data);
    void cbEquipPopup(g2d::Ref* sender);
    void cbPrevPage(g2d::Ref* sender);
    void cbNextPage(g2d::Ref* sender);
    void cbOpenSortList(g2d::Ref* sender);
    void cbCloseSortList(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);

    // What the page shows, for its tests and the host's scripts.
    bool isSellMode() const { return sellMode_; }
    bool isSortListOpen() const { return sortList_ != nullptr; }
    // The item keys on the page, in order.
    const std::vector<std::string>& shownKeys() const { return shownKeys_; }
    vu::Button* getPrevArrow() const { return prevArrow_; }
    vu::Button* getNextArrow() const { return nextArrow_; }
    vu::Button* getSellButton() const { return saleBar_.sellButton; }
    g2d::LabelTTF* getSortLabel() const { return sortLabel_; }
    g2d::LabelTTF* getCountLabel() const { return saleBar_.countLabel; }
    g2d::LabelTTF* getSellCountLabel() const { return saleBar_.sellCountLabel; }
    g2d::LabelTTF* getSellMoneyLabel() const { return saleBar_.sellMoneyLabel; }
    vu::TableView* getList() const { return list_; }

  protected:
    SceneMyPageItemList() = default;

  private:
    // --- drawing, sorting, paging -----------------------------------------------------------------------
    void addHeader();
    void addHint();
    void addPager();
    void SetComboBox_SortType(int sort);
    void showItemsList();
    void addItemCell(g2d::Node* row, Item* item, int indexOnPage);
    void addFooterRow();
    void updatePager();
    void redraw();
    void closeSortList();
    // --- sell mode ------------------------------------------------------------------------------------
    void addManageRow();
    void drawManageModeLabels();
    void clearMarks();
    void showEquipPopup();

    bool sellMode_ = false;
    vu::TableView* list_ = nullptr;
    g2d::Node* sortList_ = nullptr;
    g2d::LabelTTF* sortLabel_ = nullptr;
    g2d::Sprite* sortDownArrow_ = nullptr;
    g2d::Sprite* sortUpArrow_ = nullptr;
    SaleBar saleBar_;
    vu::Button* prevArrow_ = nullptr;
    vu::Button* nextArrow_ = nullptr;
    GxLabelNumber* curPageNumber_ = nullptr;
    GxLabelNumber* totalPageNumber_ = nullptr;
    std::vector<std::string> shownKeys_;
    // The card's totals before the equip request, for the result dialog.
    int atkBefore_ = 0;
    int hpBefore_ = 0;
};

}  // namespace KRV
