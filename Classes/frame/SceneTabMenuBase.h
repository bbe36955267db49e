#pragma once

#include <json/json.h>

#include <array>
#include <string>

#include "frame/SceneBase.h"
#include "frame/StaminaRules.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

namespace KRV {

class GxLabelNumber;

// The menu frame most screens derive from: the top bar with level, experience and the stamina
// pools or gems and gold, the bottom tab bar with the back button and five tabs, the more-menu of
// twelve shortcuts, the navigation callbacks any screen may attach to its own buttons, and the
// stamina clock with its wine refills. A screen sets its tab index (and _viewType when it wants
// gems and gold) and then calls the frame's onEnter; it draws its own content between the bars,
// most often into the title bar and content list that addTitledList builds.
//
// Sections, in this order, each in its own file:
//   set-up, bars, back key, page frame   frame/SceneTabMenuBase.cpp
//   more-menu                            frame/SceneTabMenuMore.cpp
//   navigation                           frame/SceneTabMenuNavigation.cpp
//   stamina clock and sync               frame/SceneTabMenuStamina.cpp
//   wine taps and refills                frame/SceneTabMenuWine.cpp
class SceneTabMenuBase : public SceneBase {
  public:
    // --- set-up, bars, back key, page frame ----------------------------------------------------------
    static constexpr float kDesignWidth = 320;
    static constexpr float kTopBarHeight = 58;
    static constexpr float kTabBarHeight = 60;
    static constexpr int kBarDepth = 30;
    static constexpr int kBarTouchPriority = -132;
    static constexpr float kBarSlideSeconds = 0.4f;
    static constexpr float kBarItemY = 47;
    static constexpr float kTouchAreaWidth = 64;
    static constexpr float kTouchAreaHeight = 18;
    static constexpr float kTabBaseX = 27.5f;
    static constexpr float kTabSpacing = 53;
    static constexpr float kTabCaptionY = 10;
    static constexpr const char* kTabSound = "ew_btn_04.mp3";
    static constexpr const char* kBackground = "main_bg.jpg";
    static constexpr unsigned char kBackgroundTint = 32;
    // The title bar and the content list the menu pages share.
    static constexpr float kTitleBarWidth = 295;
    static constexpr float kTitleBarHeight = 31;
    static constexpr float kTitleBarFromTop = 45;
    static constexpr int kTitleBarDepth = 2;
    static constexpr float kTitleTextSize = 14;
    static constexpr float kShadowStretch = 16;
    static constexpr float kListY = 56;
    static constexpr float kListHeightMargin = 123;

    // Tab indices: what the tab bar lights for the screen.
    enum TabIndex : int {
        kTabNone = 0,
        kTabHome = 1,
        kTabSocial = 2,
        kTabQuest = 3,
        kTabCards = 4,
        kTabSummon = 5,
        kTabShop = 6,
        kTabMore = 7,
    };
    // Top-bar layouts.
    enum ViewType : int { kViewGauges = 0, kViewMoney = 1 };

    // The two bars are shown; navigation, the wine taps and the stamina clock act only while set.
    static bool isTabVisible;
    // The more-menu is open; survives screen switches.
    static bool isMoreMenuVisible;
    // Top-bar layout: 0 the battle and hell gauges, 1 gems and gold. The constructor sets 0.
    static int _viewType;
    static void resetStatics();

    ~SceneTabMenuBase() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // Slide both bars in or out over 0.4 s.
    void showTabMenu();
    void hideTabMenu();
    // Removes the top bar and builds it again from the models.
    void updateTop(g2d::Ref* sender);
    // The tab bar's news badge is drawn only when the bar is built.
    void drawNewCount() {}
    // Handler of touch-eating layers.
    void cbGrabEvent(g2d::Ref* /*sender*/) {}
    void cbBack(g2d::Ref* sender);

    // The page frame: the 295 x 31 title bar centred at (W/2, H - 45) with its caption on the page's
    // own strip picture ("topic.png", "topic_with_back.png"), and the 320 x (H - 123) content list
    // at (0, 56) with the given gap between rows, its rows cut to its box; returns the list.
    vu::TableView* addTitledList(const std::string& title, const char* picture, float rowGap);
    g2d::Node* addTitleBar(const std::string& title, const char* picture);
    vu::TableView* addContentList(float rowGap);
    // The same list with its rows cut to its box, for a page that leaves the list where it is made.
    vu::TableView* addClippedContentList(float rowGap);

    int getTabIndex() const { return tabIndex; }
    g2d::Node* getTopBar() const { return topBar_; }
    g2d::Sprite* getBackground() const { return background_; }
    g2d::Node* getTabBar() const { return tabBar_; }
    vu::Button* getBackButton() const { return backButton_; }
    g2d::LabelTTF* getExpLabel() const { return labelExp_; }
    g2d::LabelTTF* getStaminaLabel() const { return labelStamina_; }
    g2d::LabelTTF* getBattleGaugeLabel() const { return labelBattleGauge_; }
    g2d::LabelTTF* getHellGaugeLabel() const { return labelHellGauge_; }
    g2d::LabelTTF* getGemLabel() const { return labelGem_; }
    g2d::LabelTTF* getGoldLabel() const { return labelGold_; }

    // --- more-menu ------------------------------------------------------------------------------------
    static constexpr int kMoreDepth = 29;
    static constexpr int kMoreTouchPriority = -131;
    static constexpr int kGrabOpenPriority = -128;
    static constexpr int kGrabClosedPriority = -130;
    static constexpr int kGrabColourTag = 1;
    static constexpr unsigned char kGrabOpacity = 192;
    static constexpr float kGrabFadeSeconds = 0.4f;
    static constexpr float kMoreSlideSeconds = 0.3f;
    static constexpr float kMoreCaptionY = -24;
    static constexpr int kMoreButtonCount = 12;

    void showMoreMenu();
    void hideMoreMenu();
    void cbMoreMenu(g2d::Ref* sender);

    vu::Button* getMoreGrab() const { return moreGrab_; }
    const std::array<vu::Button*, kMoreButtonCount>& getMoreButtons() const { return moreButtons_; }

    // --- navigation -------------------------------------------------------------------------------------
    // Each does nothing during the tutorial or with the bars hidden (the devil's castle only refuses
    // the tutorial), sets the target's statics, reports its analytics event and switches screen.
    void MoveToMyPage(g2d::Ref* sender);
    void MoveToCardSelect(g2d::Ref* sender);
    void MoveToSummon(g2d::Ref* sender);
    void MoveToShop(g2d::Ref* sender);
    void MoveToShop_Gem(g2d::Ref* sender);
    void MoveToShop_Wine(g2d::Ref* sender);
    void MoveToShop_Etc(g2d::Ref* sender);
    void MoveToMyInfo(g2d::Ref* sender);
    void MoveToOption(g2d::Ref* sender);
    void MoveToHelp(g2d::Ref* sender);
    void MoveToBattle(g2d::Ref* sender);
    void MoveToHellgate(g2d::Ref* sender);
    void MoveToNotice(g2d::Ref* sender);
    void MoveToGift(g2d::Ref* sender);
    void MoveToDevilCastle(g2d::Ref* sender);
    void MoveToFAQ(g2d::Ref* sender);
    void MoveToCollection(g2d::Ref* sender);
    void MoveToFuse(g2d::Ref* sender);
    void MoveToRandomBox(g2d::Ref* sender);
    void MoveToSetItem(g2d::Ref* sender);
    void MoveToStone(g2d::Ref* sender);
    void MoveToDailyDungeon(g2d::Ref* sender);
    void MoveToMission(g2d::Ref* sender);
    void MoveToMedal(g2d::Ref* sender);
    void MoveToSocial(g2d::Ref* sender);
    void MoveToFriendCode(g2d::Ref* sender);

    // The tutorial is running: the frame refuses navigation, the more tab, the wine taps and the back key.
    static bool tutorialRuns();
    // Navigation is open: no tutorial and the bars shown.
    static bool navigationOpen();

    // --- stamina clock and sync --------------------------------------------------------------------------
    // The three pools' current values from their last grants and the server-corrected clock.
    void calculateStamina();
    void setUpdateStamina();
    void unsetUpdateStamina();
    // A hook some screens call before switching.
    void cancelUpdateStamina() {}
    // The clock, every frame while on stage and the bars are shown.
    void updateStamina(float dt);
    // Sends the background sync when it is due.
    void updateInfo(float dt);
    void updateTime() {}
    void drawStamina();
    void drawBattleGauge();
    void drawHellGauge();

    // --- wine taps and refills ---------------------------------------------------------------------------
    void UseWine(g2d::Ref* sender);
    void UseBattleWine(g2d::Ref* sender);
    void UseHellWine(g2d::Ref* sender);
    void cbUseWine(g2d::Ref* sender);
    void cbUseBattleWine(g2d::Ref* sender);
    void cbUseHellWine(g2d::Ref* sender);
    void ncbWineUse(const std::string& error, const Json::Value& data);
    void ncbBattleWineUse(const std::string& error, const Json::Value& data);
    void ncbHellWineUse(const std::string& error, const Json::Value& data);
    // Screens redraw after a successful refill.
    virtual void processUseWine() {}

  protected:
    SceneTabMenuBase();

    // A cached sheet frame, or an empty sprite when the sheet lacks it.
    static g2d::Sprite* framePicture(const std::string& name);

    // Set by the screen before the frame's onEnter (TabIndex).
    int tabIndex = kTabNone;

  private:
    // --- set-up, bars -------------------------------------------------------------------------------------
    void addBackground();
    void initTop();
    void addTopCommonItems(g2d::Node* bar, float x0);
    void addTopGaugeItems(g2d::Node* bar, float x0);
    void addTopMoneyItems(g2d::Node* bar, float x0);
    void addTopTouchAreas(g2d::Node* bar);
    void initBottom();
    void addBackTab(g2d::Node* bar);
    void addTab(g2d::Node* bar, int index, const std::string& name, g2d::SEL_MenuHandler handler,
                int highlight);
    void addTabBadges(g2d::Node* bar);
    static vu::TableView* makeContentList(float rowGap);
    static float windowWidth();
    static float windowHeight();

    // --- more-menu ---------------------------------------------------------------------------------------
    void buildMoreMenu(bool open);
    g2d::Point moreButtonPlace(int index) const;
    g2d::LayerColor* grabColour() const;

    // --- navigation ---------------------------------------------------------------------------------------
    // The switch of the navigation callbacks: the analytics event first (when one is given), then the
    // screen by its page-factory name.
    static void openPage(const char* name, const char* event = nullptr, const char* value = nullptr);

    // --- wine ---------------------------------------------------------------------------------------------
    static bool wineTapAllowed(const char* analyticsValue);
    void openWineAnswer(StaminaRules::WineAnswer answer, bool hell);
    void openFullNotice();
    void openWineNone();
    void openWineChoice(bool hell);
    void refillDone(const std::string& error, bool quest, bool battle, bool hell);

    g2d::Sprite* background_ = nullptr;
    g2d::Node* topBar_ = nullptr;
    g2d::Node* tabBar_ = nullptr;
    vu::Button* backButton_ = nullptr;
    g2d::LabelTTF* labelExp_ = nullptr;
    g2d::LabelTTF* labelStamina_ = nullptr;
    g2d::LabelTTF* labelBattleGauge_ = nullptr;
    g2d::LabelTTF* labelHellGauge_ = nullptr;
    g2d::LabelTTF* labelGem_ = nullptr;
    g2d::LabelTTF* labelGold_ = nullptr;
    vu::Button* moreGrab_ = nullptr;
    std::array<vu::Button*, kMoreButtonCount> moreButtons_{};
    bool moreMenuBuilt_ = false;
    // A pool came out below zero (server clock behind the grant): the next sync check is due.
    bool poolBelowZero_ = false;
};

}  // namespace KRV
