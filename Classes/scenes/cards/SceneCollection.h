#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/cards/CardBookParts.h"
#include "ui/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}

namespace KRV {

class BaseCard;

// The collection book: every card of the card table (collected ones as pictures), every card as its
// battle figure, every monster, sixteen a page; one collected card large with previous and next
// through the collected ones, and one monster's figure. The view lives in the statics, and every
// change of view builds a new screen. It reads the collection model and the master data only.
//
// Sections, each in its own file:
//   entering, the lists, the chooser, the back key   scenes/cards/SceneCollection.cpp
//   the card and monster details                     scenes/cards/SceneCollectionDetail.cpp
class SceneCollection : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneCollection";
    static constexpr int kPerPage = 16;
    static constexpr int kCancelTag = 3;
    enum Mode : int { kCardList = 0, kUnitList = 1, kMonsterList = 2, kCardDetail = 3, kMonsterDetail = 5 };

    static int mode;
    // The list a card detail returns to: 0 cards, 1 units.
    static int prevMode;
    static int curId;
    static int curPage;
    static int totalPage;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneCollection* create();

    // --- the rules, usable without the screen ---------------------------------------------------------
    // The ids of the list's master table in id order: cards for the card and unit lists, monsters
    // (devil monsters among them) for the monster list.
    static std::vector<int> listIds(int listMode);
    // The ids of one page (0-based) of the list.
    static std::vector<int> pageIds(const std::vector<int>& ids, int page);
    // ceil(count / 16), and 1 for none.
    static int pageCount(int count);
    // The page (0-based) of the list that holds the id; 0 when it holds none.
    static int pageOf(const std::vector<int>& ids, int id);
    // The unit list's shadow picture: "shadow_<normal|hero>_<class>.png" for a collected card of CLASS
    // 1 to 4 (hero from C_TYPE 3), else "shadow_normal_default.png".
    static std::string shadowName(const BaseCard* card, bool collected);
    // The collected id after or before the given one; 0 when there is none.
    static int nextCollected(const std::set<int>& collected, int id);
    static int prevCollected(const std::set<int>& collected, int id);
    // The type caption key of group "CARD" for a C_TYPE; empty outside 1 to 10.
    static std::string typeCaptionKey(int cardType);

    void onEnter() override;
    void keyBackClicked() override;

    void showList();
    void showCardList();
    void showUnitList();
    void showMonsterList();
    void showCard();
    void showMonster();
    void cbOpenSortList(g2d::Ref* sender);
    void cbCloseSortList(g2d::Ref* sender);
    void cbNextPage(g2d::Ref* sender);
    void cbPrevPage(g2d::Ref* sender);
    void cbShowCard(g2d::Ref* sender);
    void cbShowMonster(g2d::Ref* sender);
    void cbShowCardList(g2d::Ref* sender);
    void cbShowUnitList(g2d::Ref* sender);
    void cbShowMonsterList(g2d::Ref* sender);
    void cbNextCard(g2d::Ref* sender);
    void cbPrevCard(g2d::Ref* sender);

    // What the book shows, for its tests and the host's scripts.
    vu::TableView* getList() const { return list_; }
    g2d::Node* getChooser() const { return chooser_; }
    g2d::LabelTTF* getCaption() const { return caption_; }
    const cardbook::PageBar& getPageBar() const { return pageBar_; }
    // The entries of the page: their ids, and whether each is a button (collected).
    const std::vector<int>& shownIds() const { return shownIds_; }
    std::vector<int> openableIds() const;
    vu::Button* getPrevCardButton() const { return prevCard_; }
    vu::Button* getNextCardButton() const { return nextCard_; }
    g2d::Node* getDetail() const { return detail_; }

  protected:
    SceneCollection() = default;
    ~SceneCollection() override;

  private:
    void drawListScreen();
    vu::TableNode* newRow(float height);
    void addCardEntry(g2d::Node* row, int id, float x, bool collected);
    void addUnitEntry(g2d::Node* row, int id, float x, bool collected);
    void addMonsterEntry(g2d::Node* row, int id, float x, bool collected);
    void fillRows(const std::vector<int>& ids, float rowHeight, float y,
                  void (SceneCollection::*addEntry)(g2d::Node*, int, float, bool),
                  const std::set<int>& collected);
    void closeChooser(int tag);
    void addCardArrow(bool next, bool active, float y);
    void switchTo(int nextMode);

    vu::TableView* list_ = nullptr;
    g2d::Node* chooser_ = nullptr;
    g2d::LabelTTF* caption_ = nullptr;
    g2d::Node* detail_ = nullptr;
    vu::Button* prevCard_ = nullptr;
    vu::Button* nextCard_ = nullptr;
    cardbook::PageBar pageBar_;
    std::vector<int> shownIds_;
    std::vector<int> openable_;
    std::vector<std::unique_ptr<ZR_ENGINE::ZR_Frame>> figures_;
};

}  // namespace KRV
