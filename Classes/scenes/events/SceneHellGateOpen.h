#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}
class RaidListNodeModel;
class WorldBossListNodeModel;

namespace KRV {

// The gate screen: the monster of a raid gate or the world boss with its entrance, who found it, its
// weak point and health, the gate's remaining time or the boss's standing and attendance reward, the
// hell-gate party against the hell gauge, and the attack, special-attack, refill and give-up buttons.
// stateHellGate, set by the screen that switches here, picks the monster:
//   1 a gate was found, 2 its next level opens, 3 the own gate again (all RaidListGameModel),
//   4 gate SceneHellGate::selectedStage of the hub's list, 5 the world boss.
//
// Sections, in this order, each in its own file:
//   set-up, entrance, boss standing, reward preview, party   scenes/events/SceneHellGateOpen.cpp
//   attack, refills, countdowns, navigation                  scenes/events/SceneHellGateOpenActions.cpp
class SceneHellGateOpen : public SceneTabMenuBase {
  public:
    // --- set-up, entrance, boss standing, reward preview, party ------------------------------------
    static constexpr const char* kName = "SceneHellGateOpen";
    static constexpr int kPartySlots = 8;
    static constexpr int kButtonTouchPriority = -128;
    static constexpr int kDialogTouchPriority = -229;
    static constexpr float kFigureScale = 0.8f;

    static int stateHellGate;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneHellGateOpen* create();
    ~SceneHellGateOpen() override;

    void onEnter() override;
    void onExit() override;

    // Labels of size 10 placed right to left from x on one line; each part's gap is left before it.
    struct LeftwardPart {
        std::string text;
        g2d::Color3B colour;
        float gap = 0;
    };
    static void addLabelsLeftwards(g2d::Node* parent, float x, float y,
                                   const std::vector<LeftwardPart>& parts);
    // One world-boss standing line, "Rank 1 (618,240)", as its parts from the right edge leftwards;
    // the rank or the score stands out in yellow.
    static std::vector<LeftwardPart> standingParts(std::int64_t place, std::int64_t score,
                                                   bool placeStandsOut);

    void appearHellMonster();
    // A reward preview at `at` on parent: a picture with its count, or one line of texts (a second
    // reward, kind 0 when none, joined by the or-text).
    void drawReward(int kind, int value, int luckyKind, int luckyValue, g2d::Node* parent,
                    const g2d::Point& at);
    // Tints the party figures that fit the hell gauge white (breathing) and the others black.
    void refreashParty();

    bool isWorldBoss() const { return worldBoss_; }
    g2d::Node* getFigure(int slot) const;
    ZR_ENGINE::ZR_Frame* getFigureFrame(int slot) const;
    g2d::Sprite* getGaugeBar() const { return gaugeBar_; }
    g2d::LabelTTF* getGaugeText() const { return gaugeText_; }
    g2d::LabelTTF* getGateClock() const { return gateClock_; }
    g2d::Sprite* getSpecialMark() const { return specialMark_; }
    g2d::LabelTTF* getSpecialClock() const { return specialClock_; }

    // --- attack, refills, countdowns, navigation ----------------------------------------------------
    static constexpr float kTickSeconds = 0.04f;
    static constexpr std::int64_t kGateLifeSeconds = 7200;
    static constexpr int kHeartMaximum = 200;

    void cbGoRaid(g2d::Ref* sender);
    void cbGoRaidSpecialDialog(g2d::Ref* sender);
    void cbGoRaidSpecial(g2d::Ref* sender);
    void cbGoRaidSpecial_Wine(g2d::Ref* sender);
    void ncbGoQuest(const std::string& error, const Json::Value& data);
    void cbGoQuestReward(g2d::Ref* sender);

    void cbUseWineDialog(g2d::Ref* sender);
    void cbUseWine(g2d::Ref* sender);
    void cbUseHellWine(g2d::Ref* sender);
    void cbUseBattleWine(g2d::Ref* sender);
    void cbUseHeartDialog(g2d::Ref* sender);
    void cbUseHeart(g2d::Ref* sender);
    void ncbWineUse(const std::string& error, const Json::Value& data);
    void ncbHellWineUse(const std::string& error, const Json::Value& data);
    void ncbBattleWineUse(const std::string& error, const Json::Value& data);
    void ncbHeartUse(const std::string& error, const Json::Value& data);
    void cbGoWine(g2d::Ref* sender);

    void tickCloseGateCounter(float dt);
    void ncbGetHellgateList(const std::string& error, const Json::Value& data);
    void cbBack(g2d::Ref* sender);
    void cbReward(g2d::Ref* sender);
    void cbRanking(g2d::Ref* sender);

  protected:
    SceneHellGateOpen() = default;

  private:
    // set-up, entrance, boss standing, reward preview, party
    // The gate shown (states 1 to 4); null for the world boss or a gate missing from a reloaded list.
    const RaidListNodeModel* subjectGate() const;
    const WorldBossListNodeModel* subjectBoss() const;
    bool subjectMissing() const;
    void addTitleBox();
    g2d::Sprite* addMonsterPanel();
    void addGateTexts(g2d::Sprite* panel);
    void addBossName(g2d::Sprite* panel);
    void addWeakPoint(g2d::Sprite* panel, int weak);
    void addBossStanding();
    void addGateClockAndHealth();
    void addPartyBox(float offset);
    void addPartyFigures(g2d::Node* box);
    void addFlashes();
    void addButtons(float offset);
    void addSpecialAttack(float offset);
    void showGauge();

    // attack, refills, countdowns, navigation
    void startBattle();
    void showAttackError(const std::string& error);
    void startWorldBossAttack(int kind, int multiplier);
    void showFullGauge();
    void offerWineShop();
    void afterRefill(const std::string& error, const std::string& notice);
    g2d::Node* buildSpecialOffers();
    g2d::Node* buildHeartNode();
    void tickGate();
    void tickDoubleDamage();

    bool worldBoss_ = false;
    g2d::LabelTTF* gateClock_ = nullptr;
    std::int64_t gateBegin_ = 0;
    std::int64_t gateShown_ = -1;
    g2d::Sprite* gaugeBar_ = nullptr;
    g2d::LabelTTF* gaugeText_ = nullptr;
    g2d::Sprite* specialMark_ = nullptr;
    g2d::LabelTTF* specialClock_ = nullptr;
    std::int64_t specialEnd_ = 0;
    std::int64_t specialShown_ = -1;
    std::array<g2d::Node*, kPartySlots> figures_{};
    std::array<std::unique_ptr<ZR_ENGINE::ZR_Frame>, kPartySlots> frames_;
    int heartsBefore_ = 0;
};

}  // namespace KRV
