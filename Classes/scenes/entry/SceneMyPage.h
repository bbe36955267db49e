#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

class HttpConnector;

namespace KRV {

class GxLabelNumber;

// The home screen, the hub every road out of the start screens ends at and the root of the page
// history: gems and gold, five side buttons with badges, four mode buttons, the hell gate's closing
// clock, the guide ticker, the game-service button of the Google Play build, the home part of the
// tutorial and, once per log-in, the one-day offer. It sends no request of its own on entry.
//
// Sections, in this order:
//   set-up, entry and exit, rules     scenes/entry/SceneMyPage.cpp
//   panel, mode buttons, badges       scenes/entry/SceneMyPagePanel.cpp
//   close clock, guide ticker         scenes/entry/SceneMyPageTicker.cpp
//   tutorial, one-day popup, service  scenes/entry/SceneMyPageExtras.cpp
class SceneMyPage : public SceneTabMenuBase {
  public:
    // --- set-up, entry and exit, rules ---------------------------------------------------------------------
    static constexpr const char* kName = "SceneMyPage";
    static constexpr int kBadgeTag = 15;
    static constexpr int kGateSeconds = 7200;
    static constexpr int kGuideCount = 21;
    static constexpr int kTutorialGoQuest = 3;
    static constexpr int kTutorialHome = 6;
    static constexpr int kTutorialAfterHome = 7;
    static constexpr int kLastHomeTutorialText = 7;

    // Hell-gate button pictures.
    enum class GatePicture { kPlain, kGate, kBoss };

    // The live home screen, or none; the game-service request and reply use it.
    static SceneMyPage* staticSceneMyPage;
    static void resetStatics();

    // The hell-gate picture for the account's world-boss flag and whether a gate is open.
    static GatePicture gatePicture(int worldBossFlag, bool gateOpen);
    // Seconds left before the gate that began at base closes (negative when past).
    static std::int64_t gateRemaining(std::int64_t base, std::int64_t serverTime);
    // A guide number 1 to 21 from the game's random numbers (8 and 10 become 1 on the review server).
    static int drawGuide(bool reviewServer);
    // Guides 2, 13, 14, 20 and 21 lead nowhere and show no hand.
    static bool guideHasTarget(int guide);
    // Opens a guide's screen (nothing for a guide without a target).
    static void openGuide(int guide);

    static g2d::Scene* scene();
    static SceneMyPage* create();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    void keyBackClicked() override;
    // The exit question's OK.
    void cbGameExit(g2d::Ref* sender);

    // --- panel, mode buttons, badges ---------------------------------------------------------------------
    vu::TableNode* createView();
    void showGiftCount(vu::Button* button);
    void showNewsCount(vu::Button* button);
    void moveToQuest(g2d::Ref* sender);
    void moveToHellDeck(g2d::Ref* sender);
    void moveToBattle(g2d::Ref* sender);
    // Called by the hell-gate quest reply; the home screen has nothing to add.
    void setAchievement(int /*kind*/) {}

    // --- close clock, guide ticker -----------------------------------------------------------------------
    void tickCloseGateCounter(float dt);
    void showNews(g2d::Node* row, int index);
    void nextNews(float dt);
    void goNews(g2d::Ref* sender);

    // --- tutorial, one-day popup, game service ------------------------------------------------------------
    void initTutorial();
    void cbNextTutorial(g2d::Ref* sender);
    void cbOnedayEvent_1(g2d::Ref* sender);
    void cbOnedayEvent_2(g2d::Ref* sender);
    void cbOnedayEvent_3(g2d::Ref* sender);
    void cbGameService(g2d::Ref* sender);
    void ncbGameService(const std::string& error, const Json::Value& data);
#ifndef NDEBUG
    // Developer operations, debug builds only.
    void cbCheatAllClear(g2d::Ref* sender);
    void cbClearUserData(g2d::Ref* sender);
    void cbRequestAllClearQuest(g2d::Ref* sender);
    void ncbAllClearQuest(const std::string& error, const Json::Value& data);
#endif

    // --- what the screen shows (tests)
    // ----------------------------------------------------------------------
    vu::TableView* getPanelList() const {
        return panelList_;
    }
    g2d::Layer* getSideLayer() const {
        return sideLayer_;
    }
    const std::array<vu::Button*, 5>& getSideButtons() const {
        return sideButtons_;
    }
    const std::array<vu::Button*, 4>& getModeButtons() const {
        return modeButtons_;
    }
    vu::Button* getGameServiceButton() const {
        return gameServiceButton_;
    }
    g2d::Node* getGateBadge() const {
        return gateBadge_;
    }
    vu::StrokeLabel* getGiftBadge() const {
        return giftBadge_;
    }
    vu::StrokeLabel* getNewsBadge() const {
        return newsBadge_;
    }
    const std::array<GxLabelNumber*, 3>& getClockNumbers() const {
        return clockNumbers_;
    }
    int getRemainingSeconds() const {
        return remaining_;
    }
    int getGuide() const {
        return guide_;
    }
    g2d::LabelTTF* getGuideLabel() const {
        return guideLabel_;
    }
    g2d::Sprite* getGuideHand() const {
        return guideHand_;
    }
    g2d::Node* getNewsBar() const {
        return newsBar_;
    }
    vu::Button* getTutorialBox() const {
        return tutorialBox_;
    }
    g2d::LabelTTF* getTutorialLabel() const {
        return tutorialLabel_;
    }
    g2d::Sprite* getTutorialArrow() const {
        return tutorialArrow_;
    }
    g2d::Node* getOnedayRoot() const {
        return onedayRoot_;
    }
    int getGameServiceMode() const {
        return gameServiceMode_;
    }

  protected:
    SceneMyPage() = default;

  private:
    // --- panel -----------------------------------------------------------------------------------------
    void addCounters(g2d::Node* layer, float windowHeight);
    void addSideButtons(g2d::Node* layer, float panelHeight);
    void addGameServiceButton(g2d::Node* layer, float windowHeight);
    void addModeButtons(g2d::Node* panel);
    vu::Button* addModeButton(g2d::Node* panel, float x, const std::string& normal,
                              const std::string& pressed, const std::string& caption,
                              g2d::SEL_MenuHandler handler);
    g2d::Sprite* addJumpingBadge(g2d::Node* panel, const std::string& frame, const g2d::Point& point);
    vu::StrokeLabel* addBadge(vu::Button* button, vu::StrokeLabel* previous, int count);
    static g2d::Sprite* addTappingHand(g2d::Node* parent, const g2d::Point& point);
    // --- clock, ticker ------------------------------------------------------------------------------------
    void addCloseClock(g2d::Node* panel);
    void removeCloseClock();
    void setClock(int remaining);
    void placeHand();
    // --- tutorial, popup
    // -------------------------------------------------------------------------------------
    void addQuestTutorial();
    float questButtonTop() const;
    void openOnedayPopup(bool grow);
    g2d::Node* addOnedayPanel(bool grow);
    void addOnedayBar(g2d::Node* panel, float y, const std::string& caption, float size,
                      const g2d::Color3B& colour);
    void addOnedayPicture(g2d::Node* panel, const std::string& frame, float y);
    void closeOnedayPopup();
    static void openPage(const char* name);

    vu::Button* hellGateButton_ = nullptr;
    vu::Button* lastModeButton_ = nullptr;
    std::array<GxLabelNumber*, 3> clockNumbers_{};
    std::array<g2d::Sprite*, 2> clockColons_{};
    int remaining_ = 0;
    std::int64_t gateBase_ = 0;
    int guide_ = 1;
    g2d::LabelTTF* guideLabel_ = nullptr;
    g2d::Sprite* guideHand_ = nullptr;
    g2d::Node* newsBar_ = nullptr;
    g2d::Layer* tutorialLayer_ = nullptr;
    vu::Button* tutorialBox_ = nullptr;
    g2d::LabelTTF* tutorialLabel_ = nullptr;
    g2d::Sprite* tutorialArrow_ = nullptr;
    std::vector<vu::Button*> buttonQueue_;
    vu::StrokeLabel* giftBadge_ = nullptr;
    vu::StrokeLabel* missionBadge_ = nullptr;
    vu::StrokeLabel* newsBadge_ = nullptr;
    bool eventKeyAlert_ = false;
    g2d::Node* onedayRoot_ = nullptr;
    HttpConnector* pendingRequest_ = nullptr;
    int gameServiceMode_ = 0;

    vu::TableView* panelList_ = nullptr;
    g2d::Layer* sideLayer_ = nullptr;
    std::array<vu::Button*, 5> sideButtons_{};
    std::array<vu::Button*, 4> modeButtons_{};
    vu::Button* gameServiceButton_ = nullptr;
    g2d::Node* gateBadge_ = nullptr;
};

}  // namespace KRV
