#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

struct tag_setInfo;

// The card sets with their members, the ones the player has marked, in three roles: 0 from the
// more-menu (every set, category and sort menus, eight a page), 1 from the party editor (the sets
// in force for one party) and 2 from the card detail page (the sets of one card). The list
// computations are usable without the screen: the party editor names the set in force with them.
//
// Sections, each in its own file:
//   entering, drawing, menus, paging, leaving   scenes/cards/SceneSetInfo.cpp
//   the list computations                       scenes/cards/SceneSetInfoLists.cpp
class SceneSetInfo : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneSetInfo";
    static constexpr int kSetsPerPage = 8;
    static constexpr int kCategoryCount = 5;
    static constexpr int kSortCount = 4;
    static constexpr int kMenuCancelTag = 5;
    // Category filter bits.
    static constexpr int kWorldBoss = 1;
    static constexpr int kHellGate = 2;
    static constexpr int kQuest = 4;
    static constexpr int kBattle = 8;
    static constexpr int kAllCategories = 15;
    // The filter bits of categories 1 to 5 (a record's CAG - 1, and a filter's position).
    static constexpr std::array<int, kCategoryCount> categoryHashArray = {1, 2, 4, 8, 15};

    // Role: 0 more-menu, 1 party editor, 2 card detail.
    static int m_mode;
    // Role 2: the key of the card whose sets are shown.
    static std::string m_modeMyCard;
    static int m_sortCategoryHash;
    // The computed list, set keys in display order.
    static std::vector<int> m_mySetSortList;
    // Card id -> key of an owned card that counts for the owned marks.
    static std::map<int, std::string> m_myCardMap;
    static SceneSetInfo* staticSceneSetInfo;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneSetInfo* create();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // --- the list computations ------------------------------------------------------------------------
    // Fills m_myCardMap for the role and filter and every record's owned flags.
    static void checkExistCard(int role, int filter);
    // Fills m_mySetSortList; the first record or null.
    static const tag_setInfo* getSortList(int role, int filter, int sortOrder);
    // Fills m_mySetSortList with the sets in force for the filter's parties; the first or null.
    static const tag_setInfo* getSortListMyParty(int filter);
    // 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3, anything else -> 4.
    static int getSortCategoryIndex(int filter);
    // Member pairs with an owned card.
    static int fulfilledPairs(const tag_setInfo& set);
    // A CAG outside 1 to 5 passes no filter.
    static bool passesFilter(const tag_setInfo& set, int filter);
    // The last page index of a list of count sets: max(0, (count - 1) / 8).
    static int lastPageIndex(int count);

    void cbShowSortMenu(g2d::Ref* sender);
    void cbHideSortMenu(g2d::Ref* sender);
    void cbNextPage(g2d::Ref* sender);
    void cbPrevPage(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);

    // What the screen shows, for its tests and the host's scripts.
    int getPage() const { return page_; }
    int getLastPage() const { return lastPage_; }
    int getSortOrder() const { return sortOrder_; }
    vu::TableView* getList() const { return list_; }
    g2d::Node* getMenu() const { return menu_; }
    // The set keys of the panels on the page, top to bottom.
    std::vector<int> shownSetKeys() const;
    g2d::LabelTTF* getCategoryLabel() const { return categoryLabel_; }
    g2d::LabelTTF* getSortLabel() const { return sortLabel_; }
    vu::Button* getPrevArrow() const { return prevArrow_; }
    vu::Button* getNextArrow() const { return nextArrow_; }

  protected:
    SceneSetInfo() = default;

  private:
    void drawScene();
    void drawHeader();
    void addSelector(g2d::Node* header, int tag, float x);
    void drawPager();
    void drawSetDataList();
    void addPanel(g2d::Node* row, const tag_setInfo& set, float top);
    void addMember(g2d::Node* panel, const tag_setInfo& set, int member, float x);
    void updatePager();
    void updateSortLabel();
    void showSortMenu(int kind);
    void hideSortMenu(int tag);

    int menuKind_ = 0;
    int sortOrder_ = 0;
    int page_ = 0;
    int lastPage_ = 0;
    vu::TableView* list_ = nullptr;
    g2d::Node* listClip_ = nullptr;
    g2d::Node* menu_ = nullptr;
    g2d::LabelTTF* categoryLabel_ = nullptr;
    g2d::LabelTTF* sortLabel_ = nullptr;
    g2d::Sprite* sortDownArrow_ = nullptr;
    g2d::Sprite* sortUpArrow_ = nullptr;
    vu::Button* prevArrow_ = nullptr;
    vu::Button* nextArrow_ = nullptr;
    GxLabelNumber* pageNumber_ = nullptr;
    GxLabelNumber* lastPageNumber_ = nullptr;
    std::vector<int> shownKeys_;
};

}  // namespace KRV
