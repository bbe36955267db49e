#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The devil's castle: a run of floors started with a devil ticket on one of three difficulties or
// with a free entry, and the castle's story page. The run statics are shared with the battle and the
// result screens, which carry a run from floor to floor.
class SceneDevilCastle : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneDevilCastle";
    static constexpr int kCastlePage = 0;
    static constexpr int kStoryPage = 1;
    // Entries 0..2 spend a ticket on easy, normal, expert; 3..5 are the same as a free entry.
    static constexpr int kFreeEntry = 3;
    static constexpr int kTouchPriority = -128;
    static constexpr int kLevelTouchPriority = -129;
    static constexpr int kPopupTouchPriority = -130;
    static constexpr int kPopupButtonPriority = -131;
    static constexpr int kFreePopupTag = 9301;

    static bool inDevil;
    static bool isTreasureBox;
    static int isAllClear;
    // The party's hit points carried from floor to floor.
    static int curPartyHP;
    // The run's sums for the result screen: zeroed when a run starts, raised by each floor cleared.
    static int totalExp;
    static int totalGold;
    // The castle page to open, set before the screen is built (the page history sets it too).
    static int mode;
    // The chosen entry (see kFreeEntry).
    static int diff;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneDevilCastle* create();

    void onEnter() override;
    void onExit() override;

    void showDevilCastle();
    void showStory();
    void cbGoDevilCastleDialog(g2d::Ref* sender);
    void cbGoDevilCastle(g2d::Ref* sender);
    void ncbGoDevilCastle(const std::string& error, const Json::Value& data);
    void cbFreeDialog(g2d::Ref* sender);
    void cbFreeDialogClose(g2d::Ref* sender);
    void cbBuyTicketDialog(g2d::Ref* sender);
    void cbBuyTicket(g2d::Ref* sender);
    void cbStory(g2d::Ref* sender);
    void cbGoBack(g2d::Ref* sender);

    vu::TableView* getList() const { return list_; }
    g2d::LayerColor* getFreePopup() const { return freePopup_; }

  protected:
    SceneDevilCastle() = default;

  private:
    void addTicketRow();
    void addLevelRow(int level);
    void addFreeRow();
    void addBannerRow();
    void addSpliterRow();
    void addRulesRow();
    void addButtonRow(const std::string& caption, g2d::SEL_MenuHandler handler);
    void addStoryRow();
    void startBattle();

    vu::TableView* list_ = nullptr;
    g2d::LayerColor* freePopup_ = nullptr;
};

}  // namespace KRV
