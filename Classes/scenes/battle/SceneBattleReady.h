#pragma once

#include <json/json.h>

#include <array>
#include <string>

#include "frame/SceneBase.h"

namespace g2d {
class LabelTTF;
class Node;
class Scene;
class Sprite;
}  // namespace g2d
namespace vu {
class TableView;
}  // namespace vu

namespace KRV {

// The screen between the player-against-player lobby and a battle: the drawn opponent, the battle
// party measured against the battle gauge, and the attack and give-up buttons. Leaves the popup stack
// as it is.
class SceneBattleReady : public SceneBase {
  public:
    static constexpr const char* kName = "SceneBattleReady";
    static constexpr int kPartySlots = 8;
    static constexpr int kEmptySlot = -1;
    static constexpr int kStreakGoal = 8;
    static constexpr const char* kGaugeShortError = "1113";

    // The last "maxWinReward" object a reply carried; null before the first.
    static Json::Value streakReward;
    // The battle items chosen for the four slots (0 or an item key); slot 3 holds the point booster.
    static int m_checkItemKey[4];
    // The screen on stage; the replies draw through it.
    static SceneBattleReady* statiacSceneBattleReady;
    static void resetStatics();

    // Which battle-party cards the gauge seats: slots in order, a card joins while its force fits what
    // is left, a dearer one is left out without closing the way for a cheaper one after it.
    struct Budget {
        std::array<bool, kPartySlots> joins{};
        int joining = 0;
        int excluded = 0;
    };
    // forces: one per slot, kEmptySlot where no card sits.
    static Budget partyBudget(const std::array<int, kPartySlots>& forces, int gauge);
    // The challenge number of the heading: the next win of the streak, a completed streak starting over.
    static int challengeNumber(int winningStreak);

    static g2d::Scene* scene();
    static SceneBattleReady* create();

    void onEnter() override;
    void onExit() override;
    void initScene();
    void drawScene();
    void refreashParty();

    void cbAttackCheck(g2d::Ref* sender);
    void cbAttack(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void cbUseWine(g2d::Ref* sender);
    void cbUseBattleWine(g2d::Ref* sender);
    void cbGoWine(g2d::Ref* sender);

    void ncbBattleReady(const std::string& error, const Json::Value& data);
    void ncbAttack(const std::string& error, const Json::Value& data);
    void ncbWineUse(const std::string& error, const Json::Value& data);

    int getJoining() const { return joining_; }
    int getExcluded() const { return excluded_; }
    vu::TableView* getList() const { return list_; }

  protected:
    SceneBattleReady() = default;

  private:
    void addHeading(g2d::Node* page, float width);
    void addOpponentBanner(g2d::Node* page, float width);
    g2d::Node* addPartyBox(g2d::Node* page, float width);
    void addGauge(g2d::Node* box);
    void redrawGauge();
    void showNotice(const std::string& group, const std::string& key);

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* gaugeLabel_ = nullptr;
    g2d::Sprite* gaugeFill_ = nullptr;
    std::array<g2d::Node*, kPartySlots> partyFrames_{};
    int joining_ = 0;
    int excluded_ = 0;
};

}  // namespace KRV
