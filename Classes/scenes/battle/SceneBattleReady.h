#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/BattleRecords.h"
#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}  // namespace ZR_ENGINE

namespace KRV {

// The screen between the player-against-player lobby and a battle: the drawn opponent, the battle
// party measured against the battle gauge, the gauge refills, the battle items and the attack and
// give-up buttons; while battles are closed a wait page counting down to the opening. Leaves the popup
// stack as it is.
class SceneBattleReady : public SceneBase {
  public:
    static constexpr const char* kName = "SceneBattleReady";
    static constexpr int kPartySlots = 8;
    static constexpr int kEmptySlot = -1;
    static constexpr int kStreakGoal = 8;
    static constexpr const char* kGaugeShortError = "1113";
    static constexpr int kItemSlots = 4;
    static constexpr int kNoSlot = -1;
    static constexpr const char* kChallengeCompleteKey = "CHALLENGE_COMPLETE";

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
    // The item a slot offers: the last listed item of the slot's type. Slots are laid out in order and
    // stop at the first type the list lacks, so a later slot is empty too.
    static std::array<const BattleItem*, kItemSlots> itemsBySlot(const std::vector<BattleItem>& items);
    // "%02d:%02d:%02d" of the seconds left (hours not limited to two digits).
    static std::string countdownText(std::int64_t remaining);

    static g2d::Scene* scene();
    static SceneBattleReady* create();

    void onEnter() override;
    void onExit() override;
    void initScene();
    void drawScene();
    void refreashParty();
    void showWait();
    void tickClose(float dt);
    void itemRefresh();

    void cbAttackCheck(g2d::Ref* sender);
    void cbAttack(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void cbUseWineDialog(g2d::Ref* sender);
    void cbUseHeartDialog(g2d::Ref* sender);
    void cbUseWine(g2d::Ref* sender);
    void cbUseBattleWine(g2d::Ref* sender);
    void cbUseHeart(g2d::Ref* sender);
    void cbGoWine(g2d::Ref* sender);
    void cbBuyBattleCoin(g2d::Ref* sender);
    void cbGetStreakReward(g2d::Ref* sender);
    void cbUseItem(g2d::Ref* sender);
    void cbBuyPopup(g2d::Ref* sender);
    void cbBuyOk(g2d::Ref* sender);

    void ncbBattleReady(const std::string& error, const Json::Value& data);
    void ncbAttack(const std::string& error, const Json::Value& data);
    void ncbWineUse(const std::string& error, const Json::Value& data);
    void ncbBattleWineUse(const std::string& error, const Json::Value& data);
    void ncbHeartUse(const std::string& error, const Json::Value& data);
    void ncbBuyOkReceive(const std::string& error, const Json::Value& data);

    int getJoining() const { return joining_; }
    int getExcluded() const { return excluded_; }
    vu::TableView* getList() const { return list_; }
    int getSelectedSlot() const { return selectedSlot_; }
    g2d::Sprite* getCheckMark(int slot) const;
    g2d::LabelTTF* getCountLabel(int slot) const;
    g2d::LabelTTF* getCountdownLabel() const { return countdownLabel_; }

    ~SceneBattleReady() override;

  protected:
    SceneBattleReady() = default;

  private:
    void addHeading(g2d::Node* page, float width);
    void addOpponentBanner(g2d::Node* page, float width);
    g2d::Node* addPartyBox(g2d::Node* page, float width);
    void addGauge(g2d::Node* box);
    void addRefillButtons(g2d::Node* box);
    void redrawGauge();
    void showNotice(const std::string& group, const std::string& key);
    void showGaugeFull();
    void offerWineShop();
    void afterRefill(const std::string& successText);

    // The wait page's rows.
    void addWaitTitleRow();
    void addWaitCountdownRow();
    void addWaitRewardCaptionRow();
    void addWaitRewardCardRow();
    void addWaitCloseRow();

    // The battle-item section under the party box, whose bottom edge is at y.
    void addItemSection(g2d::Node* page, float boxBottom);
    void addCoinLine(g2d::Node* page, float y);
    void addItemSlots(g2d::Node* page, float y);
    void addItemSlot(g2d::Node* page, int slot, float y);
    void fillDescription(int slot);
    void setCheck(int slot, bool chosen, bool fade);
    const BattleItem* slotItem(int slot) const;

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* gaugeLabel_ = nullptr;
    g2d::Sprite* gaugeFill_ = nullptr;
    std::array<g2d::Node*, kPartySlots> partyFrames_{};
    // The party's unit figures, drawn into the frame nodes.
    std::vector<std::unique_ptr<ZR_ENGINE::ZR_Frame>> unitFigures_;
    g2d::Node* addUnitFrame(g2d::Node* box, int cardId, const g2d::Point& at);
    int joining_ = 0;
    int excluded_ = 0;
    int heartsBefore_ = 0;

    std::array<BattleItem, kItemSlots> slotItems_{};
    std::array<bool, kItemSlots> slotDrawn_{};
    std::array<g2d::Node*, kItemSlots> slotButtons_{};
    std::array<g2d::Sprite*, kItemSlots> checkMarks_{};
    std::array<g2d::LabelTTF*, kItemSlots> countLabels_{};
    int selectedSlot_ = kNoSlot;
    g2d::Sprite* selectionFrame_ = nullptr;
    g2d::Sprite* selectionArrow_ = nullptr;
    g2d::LabelTTF* coinLabel_ = nullptr;
    g2d::Sprite* descriptionBox_ = nullptr;

    g2d::LabelTTF* countdownLabel_ = nullptr;
    std::int64_t openingTime_ = 0;
    std::int64_t lastRemaining_ = -1;
};

}  // namespace KRV
