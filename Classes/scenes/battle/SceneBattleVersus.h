#pragma once

#include <array>
#include <vector>

#include "data/model/BattleRecords.h"
#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The short page between the pre-battle screen and a player-against-player battle: both parties face
// down, the versus bar with both players, the cards turned one after another, then the loading page.
// It runs by itself: touches and the back key do nothing. Leaves the popup stack as it is.
class SceneBattleVersus : public SceneBase {
  public:
    static constexpr const char* kName = "SceneBattleVersus";
    static constexpr int kSlots = 8;
    // A slot holding a real card; only those are turned face up.
    static constexpr int kRealCardTag = 1;
    static constexpr float kFlipAt = 0.75f;
    static constexpr float kCurtainWait = 3.0f;
    static constexpr float kCurtainFade = 0.5f;
    static constexpr const char* kFlipSound = "battle_card_open.mp3";

    // The page on stage; cleared when it leaves.
    static SceneBattleVersus* statiacSceneBattleVersus;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneBattleVersus* create();

    void onEnter() override;
    void onExit() override;
    void initScene();
    void drawScene();

    void cbCardFlip(g2d::Ref* sender);
    void cbStart(g2d::Ref* sender);

    const std::array<g2d::Node*, kSlots>& getMyCards() const { return myCards_; }
    const std::array<g2d::Node*, kSlots>& getEnemyCards() const { return enemyCards_; }
    const std::array<g2d::Node*, kSlots>& getMyCovers() const { return myCovers_; }
    const std::array<g2d::Node*, kSlots>& getEnemyCovers() const { return enemyCovers_; }
    int getFlipCount() const { return flipCount_; }

  protected:
    SceneBattleVersus() = default;

  private:
    struct Side {
        std::array<g2d::Node*, kSlots>* cards;
        std::array<g2d::Node*, kSlots>* covers;
    };
    void addCurtain();
    void addParty(g2d::Node* content, const std::vector<BattleAttack>& party, float base, bool opponent,
                  Side side);
    void addBar(g2d::Node* content);
    void addBarLabels(g2d::Node* bar);
    g2d::Point slotPosition(int slot, float base) const;
    void flip(g2d::Node* card, g2d::Node*& cover, int slot);

    vu::TableView* list_ = nullptr;
    g2d::Size cardSize_;
    std::array<g2d::Node*, kSlots> myCards_{};
    std::array<g2d::Node*, kSlots> myCovers_{};
    std::array<g2d::Node*, kSlots> enemyCards_{};
    std::array<g2d::Node*, kSlots> enemyCovers_{};
    int flipCount_ = 0;
};

}  // namespace KRV
