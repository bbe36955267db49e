#pragma once

#include <string>
#include <vector>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

class SetEffect;

namespace KRV {

// The battle result page: one panel chosen by the kind of battle and its outcome (victory, defeat,
// devil's castle, level up, land cleared), brought in by its entrance, then a touch anywhere runs the
// routing to the next screen. Sections, each in its own file:
//   SceneResult.cpp          statics, entry and exit, panel choice, continue button, first defeat,
//                            the player-against-player result request
//   SceneResultPanels.cpp    the panel builders (every node in its final state) and their texts
//   SceneResultEntrances.cpp the entrances that hide the nodes and bring them in
//   SceneResultTalk.cpp      the princess' talk of the land-cleared panel
//   SceneResultRouting.cpp   cbOK: the routing's adapter (the decision is ResultRouting)
class SceneResult : public SceneBase {
  public:
    // --- statics and entry (SceneResult.cpp) ------------------------------------------------------
    static constexpr const char* kName = "SceneResult";
    static constexpr int MODE_WON = 0;
    static constexpr int MODE_LEVEL_UP = 1;
    static constexpr int MODE_DEFEAT = 2;
    static constexpr int MODE_GAVE_UP = 3;
    static constexpr int MODE_LAND_CLEARED = 4;
    static constexpr int MODE_PVP_DONE = 6;
    static constexpr int RESULT_WON = 1;
    static constexpr int RESULT_LOST = 2;

    // Node tags the entrances find their nodes by.
    static constexpr int kTagDim = 1;
    static constexpr int kTagGlow = 2;
    static constexpr int kTagCentre = 3;
    static constexpr int kTagBanner = 4;
    static constexpr int kTagPlate = 5;
    static constexpr int kTagStrip = 6;
    static constexpr int kTagLevelText = 7;
    static constexpr int kTagLevelStamina = 8;
    static constexpr int kTagRowOne = 9;
    static constexpr int kTagRowTwo = 10;
    static constexpr int kTagShine = 50;
    static constexpr int kTagFireworks = 100;
    static constexpr const char* kContinueName = "continue";
    static constexpr const char* kTalkName = "princessTalk";
    static constexpr int kStreakGoal = 8;

    enum class Panel { None, Win, Lose, Devil, LevelUp, ClearLand, PvpRequest };

    static int mode;
    // Player against player: 1 won, 2 lost.
    static int BattleResult;
    // The last lobby reply carried a reward: the routing leads to the reward reveal.
    static bool isBattleReward;
    // The result screen that entered last; the player-against-player reply acts on it.
    static SceneResult* staticSceneResult;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneResult* create();
    // The panel a battle kind and outcome show.
    static Panel panelFor(int gameMode, int outcome);

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

    void ncbBattleResult(const std::string& error, const Json::Value& data);
    // Adds the touch-to-continue art and the button covering the window.
    void addSkipButton();
    void cbFirstDefeat(g2d::Ref* sender);
    void cbStrongWay(g2d::Ref* sender);
    // Replays the entrance of the panel on show.
    void cbTitle(g2d::Ref* sender);
    Panel panel() const { return panel_; }

    // --- panels (SceneResultPanels.cpp) --------------------------------------------------------------
    // Gold with the quest set bonus: "%d", or "%d(+%d)" with the gold before the bonus.
    static float goldMultiplier(const std::vector<SetEffect>& questEffects);
    static std::string goldText(int gold, float multiplier);
    // The streak line's second text after a won player-against-player battle.
    static std::string challengeText(int streak);
    void showSkippedWin();
    void showSkippedLose();
    void showSkippedDevil();
    void showSkippedLevelUp();
    void showSkippedClearLand();

    // --- entrances (SceneResultEntrances.cpp) --------------------------------------------------------
    void showAnimationWin();
    void showAnimationLose();
    void showAnimationDevil();
    void showAnimationLevelUp();
    void showAnimationClearLand();
    void cardGlowFadeInOut(g2d::Ref* sender, g2d::Node* node);
    void cardEffect(g2d::Ref* sender, g2d::Node* card);

    // --- princess' talk (SceneResultTalk.cpp) --------------------------------------------------------
    // The land-clear bonus line of a "clearType" and "clearValue"; empty for other types.
    static std::string landClearBonus(int clearType, int clearValue);
    void cbNextPrincessTalk(g2d::Ref* sender);
    void cbWyrdgemScene_Go(g2d::Ref* sender);
    void cbWyrdgemScene_Cancel(g2d::Ref* sender);
    int talkStep() const { return talkStep_; }

    // --- routing (SceneResultRouting.cpp) ------------------------------------------------------------
    void cbOK(g2d::Ref* sender);

  protected:
    SceneResult() = default;

  private:
    // SceneResult.cpp
    void showPanel(Panel panel);
    void sendBattleResult();
    void addContinueArt();
    // SceneResultPanels.cpp
    void addFrame(const char* plate, const char* caption, bool withCard);
    void addLeaderCard();
    void addWinStrip();
    void addLoseStrip();
    void addWorldBossRows(g2d::Node* strip);
    void addPvpWinRows(g2d::Node* strip, bool booster);
    void addPvpLoseRows(g2d::Node* strip);
    void addRankRow(g2d::Node* strip, float y, bool won);
    void addQuestRows(g2d::Node* strip);
    void addValueRow(int tag, float dx, float y, const char* icon, int before, int after);
    void addDevilRow(int tag, float y, const char* icon, int value);
    // SceneResultEntrances.cpp
    void bringInTitle();
    void bringInWinner(bool landCleared);
    void dropPlate(float wait);
    void enterLost(void (SceneResult::*drawPage)());
    void slideIn(int tag, float wait, float seconds, float overshoot, bool fromLeft, bool thenContinue);
    void reportStage(const char* outcome);
    // SceneResultTalk.cpp
    void addPrincessPanel();
    std::string bonusLineOfLand() const;
    bool dialogOpen() const;

    Panel panel_ = Panel::None;
    g2d::LabelTTF* talkLabel_ = nullptr;
    int talkStep_ = 0;
};

}  // namespace KRV
