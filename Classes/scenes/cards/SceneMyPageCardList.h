#pragma once

#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/cards/SaleBar.h"

namespace KRV {

class Card;
class GxLabelNumber;
class PopupDialog;

// The player's owned cards, sixteen a page: browsing (a tap opens the card's detail page), sorting,
// the view-kind filter, paging and sell mode. Roles other than 0 make it a card picker for the
// screens that open it; their filters and taps hook in at cardPassesRole and cbSelectCard.
//
// The listed cards are kept by key: every sortCardList replaces the card objects, so marks, buttons
// and rows are always found again from the keys.
//
// Sections, each in its own file:
//   entering, building, drawing, popups, paging, leaving   scenes/cards/SceneMyPageCardList.cpp
//   sell mode and the sale                                 scenes/cards/SceneMyPageCardListSale.cpp
//   the pickers' filters, the party section and seating   scenes/cards/SceneMyPageCardListPicker.cpp
//   the trade roles                                        scenes/cards/SceneMyPageCardListTrade.cpp
class SceneMyPageCardList : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMyPageCardList";
    static constexpr int kCardsPerPage = 16;
    static constexpr int kCardsPerRow = 4;
    static constexpr float kRowHeight = 120;
    // Tags: the card check picture on a card picture, the card buttons from 4, CANCEL of a popup.
    static constexpr int kCheckTag = 2;
    static constexpr int kCardButtonTagBase = 4;
    static constexpr int kPopupCancelTag = 5;
    // The popup kinds (also the selector buttons' tags).
    static constexpr int kViewPopup = 0;
    static constexpr int kSortPopup = 1;
    static constexpr int kSortCount = 5;
    static constexpr int kViewCount = 3;
    // Owned cards that must stay after a sale.
    static constexpr int kMinimumCardsKept = 3;
    static constexpr const char* kFirstOpenKey = "FirstCardListOpen";

    // Role: 0 own list; 1 party slot, 2 enhancement, 3 evolution, 4 limit break, 5 composition,
    // 8 fusion, 10 a card put up for trade, 11 a card offered in a trade (pickers). Any other value
    // is 0 on entry.
    static int type;
    // 0 all, 1 heroes, 2 troops; 0 on every entry.
    static int curViewType;
    // 0 newest, 1 ATK high to low, 2 ATK low to high, 3 HP high to low, 4 HP low to high; 1 on entry.
    static int curSortType;
    static int curPage;
    static int totalPage;
    // One-shot: the next list build keeps curPage.
    static int savePage;
    // The order the owned cards are rebuilt in after a sale.
    static int sortType;
    // Red, blue, green and yellow stones the last card sale paid out; the gain dialog shows them.
    static std::array<int, 4> mixStoneForSale;
    // The list on stage, null when none is.
    static SceneMyPageCardList* staticSceneMyPageCardList;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneMyPageCardList* create();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // The filters of one card: the role's (pickers) and the view kind's.
    static bool cardPassesRole(const Card& card, int role);
    static bool cardPassesView(const Card& card, int viewType);
    // ceil(count / 16), 0 for none.
    static int pageCount(int cardCount);
    // A card in any party seat.
    static bool inParty(const Card& card);

    void makeCardList();
    void showCardList();
    void showCardOptions();
    void hideCardOptions();
    void SetComboBox_SortType(int sort);

    void cbOpenSortList(g2d::Ref* sender);
    void cbCloseSortList(g2d::Ref* sender);
    void cbNextPage(g2d::Ref* sender);
    void cbPrevPage(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbFirstCardListOpen(g2d::Ref* sender);
    void cbSelectCardOk(g2d::Ref* sender);

    // --- the pickers ----------------------------------------------------------------------------------
    // Party slot (role 1): the compare popup of a tapped card; its CHANGE or SELECT seats it.
    void cbSelectCard(g2d::Ref* sender);
    void cbCancel(g2d::Ref* sender);
    // A card seated in any party's slot 0, or in another slot of any party.
    static bool isLeader(const Card& card);
    static bool isMember(const Card& card);
    // Sets the kept-choice flag of the role's opener (roles 2 to 5 and 8).
    static void keepOpenersChoice(int role);
    // Role 1: seating the card in the slot being changed would pass the party's force limit.
    static bool tooCostly(const Card& card);
    // Limit break: a level above 9 and a table row of the card's D_PROBA.
    static bool fitsLimitBreakTable(const Card& card);
    // The tutorial's grid (picker roles 2 to 8): whether the card at a page position keeps its tap,
    // and whether the pointing hand marks it.
    static bool tutorialKeepsTap(int indexOnPage);
    static bool tutorialPointsAt(const Card& card, int indexOnPage);
    // Roles 2 to 8: a tap under the leader, member and lock rules; the confirmation's OK.
    void selectForOpener(Card& card);
    void cbConfirmPartyMember(g2d::Ref* sender);
    // Enhancement materials: toggles a mark (at most 8 with the filled slots), the bar's OK and labels.
    void cbSelectEnhenceSource(g2d::Ref* sender);
    void cbEnhanceSelect(g2d::Ref* sender);
    void drawEnhanceModeLabels(g2d::Node* bar);
    // Filled material slots plus marked cards.
    static int enhanceMaterialCount();
    // Roles 3, 4, 5 and 8: the key into the opener's slot, its kept-choice flag, back to it.
    static void takeForOpener(int role, const std::string& key);
    g2d::LabelTTF* getEnhanceCountLabel() const { return enhanceCountLabel_; }
    g2d::LabelTTF* getEnhanceCostLabel() const { return enhanceCostLabel_; }
    g2d::Node* getComparePopup() const { return compare_; }
    g2d::Node* getPartySection() const { return partySection_; }

    // --- the trade roles -----------------------------------------------------------------------------
    static bool isTradeRole(int role);
    // A card in a party, locked or already on offer is refused; put up, it asks for a message and
    // sends it; offered, it goes back to the offer page.
    void chooseForTrade(Card& card);
    void sendTradeAdd(const std::string& cardKey, const std::string& message);
    void ncbTradeAdd(const std::string& error, const Json::Value& data);

    // --- sell mode and the sale ---------------------------------------------------------------------
    void cbChangeSellMode(g2d::Ref* sender);
    void cbTransformUnderBar(g2d::Ref* sender);
    void drawManageModeLabels(g2d::Node* node);
    void cbSell(g2d::Ref* sender);
    void cbSellDialog(g2d::Ref* sender);
    void ncbSell(const std::string& error, const Json::Value& data);
    void dialogGainMixStone();
    void cbCloseDialogGainMixStone(g2d::Ref* sender);
    // The marked cards' keys in the owned order.
    static std::vector<std::string> markedKeys();

    // What the screen shows, for its tests and the host's scripts.
    const std::vector<std::string>& getCardKeys() const { return cardKeys_; }
    bool isSellMode() const { return m_isSellMode; }
    bool isSortListOpen() const { return m_isSortListOpen; }
    vu::TableView* getList() const { return list_; }
    g2d::Node* getHeader() const { return header_; }
    vu::Button* getPrevArrow() const { return prevArrow_; }
    vu::Button* getNextArrow() const { return nextArrow_; }
    vu::Button* getSellButton() const { return saleBar_.sellButton; }
    g2d::Node* getSortPopup() const { return popup_; }
    g2d::LabelTTF* getCountLabel() const { return saleBar_.countLabel; }
    g2d::LabelTTF* getSellCountLabel() const { return saleBar_.sellCountLabel; }
    g2d::LabelTTF* getSellMoneyLabel() const { return saleBar_.sellMoneyLabel; }
    // The card of a page button, found again by its key; null when it is gone.
    Card* cardOfButton(const g2d::Ref* sender) const;
    // The four stones paid for the last sale (mixStoneForSale) and the stones caption; the card page's
    // sale shows it too.
    static g2d::Node* buildStonesNode();

  protected:
    SceneMyPageCardList() = default;

  private:
    void addHeader(bool picker);
    void addSelector(g2d::Node* header, int tag, float x);
    void addBottomBar();
    void addFirstOpenNotice();
    void openLegend(const char* descriptionKey, const std::array<const char*, 3>& marks,
                    const std::array<const char*, 3>& captions, g2d::SEL_MenuHandler handler);
    void addCardCell(g2d::Node* row, Card* card, int indexOnPage);
    void addStat(g2d::Node* row, const Card& card, float x);
    void addEmptyPageRow();
    void addFooterRow();
    void updatePageIndicator();
    void redrawPage();
    void closeSortPopup();
    void applySort(int sort);
    void applyView(int view);
    void setViewLabel();
    // Keys of the cards shown on the current page, in order.
    std::vector<std::string> pageKeys() const;
    void addOverlay(g2d::Node* picture, const char* upper, const char* lower);

    // --- pickers ------------------------------------------------------------------------------------
    void addPartySection();
    void addPartySlot(g2d::Node* row, int slot, float y);
    void dimAsTooCostly(g2d::Node* picture);
    void addCompareCard(g2d::Node* layer, Card& card, const g2d::Point& at, const Card* against);
    void seatCandidate();
    void closeCompare();
    void addEnhanceBar();
    void addTutorialHand(g2d::Node* row, const g2d::Node* button);
    void toggleMaterial(Card& card);

    // --- sale ---------------------------------------------------------------------------------------
    void addManageRow();
    void toggleMark(Card& card, g2d::Node* button);
    void sendSaleIfEnoughKept(const std::vector<std::string>& keys);

    std::vector<std::string> cardKeys_;
    bool m_isSellMode = false;
    bool m_isSortListOpen = false;
    int m_sortListKind = 0;
    vu::TableView* list_ = nullptr;
    g2d::Node* header_ = nullptr;
    g2d::LabelTTF* viewLabel_ = nullptr;
    g2d::LabelTTF* sortLabel_ = nullptr;
    g2d::Sprite* sortDownArrow_ = nullptr;
    g2d::Sprite* sortUpArrow_ = nullptr;
    g2d::Node* popup_ = nullptr;
    vu::Button* prevArrow_ = nullptr;
    vu::Button* nextArrow_ = nullptr;
    GxLabelNumber* curPageNumber_ = nullptr;
    GxLabelNumber* totalPageNumber_ = nullptr;
    // The role-0 header row.
    SaleBar saleBar_;
    g2d::Node* compare_ = nullptr;
    g2d::Node* partySection_ = nullptr;
    std::string candidateKey_;
    // The party member a confirmation is asking about.
    std::string pendingKey_;
    g2d::LabelTTF* enhanceCountLabel_ = nullptr;
    g2d::LabelTTF* enhanceCostLabel_ = nullptr;
    // The page's card pictures by key, for overlays and marks.
    std::vector<std::pair<std::string, g2d::Node*>> pagePictures_;
};

}  // namespace KRV
