#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

struct BattleRewardNode;

namespace KRV {

// The table of what the daily and weekly player-against-player rankings pay per rank band, and the
// two reward drawers the lobby and the ranking pages share. No top bar, no tab bar.
class SceneBattleReward : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneBattleReward";
    static constexpr int kDailyTableId = 1;
    static constexpr int kWeeklyTableId = 1;
    static constexpr float kBandHeight = 18;
    static constexpr float kBandMaxTextWidth = 45;
    static constexpr float kItemTextSize = 10;
    static constexpr int kCloseTouchPriority = -129;

    // The screen now shown; the deferred drawing and the reply reach it through this.
    static SceneBattleReward* current;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneBattleReward* create();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void cbBack(g2d::Ref* sender);
    void ncbViewReward(const std::string& error, const Json::Value& data);
    void drawRewardPerfom();

    // Draws one reward (by its RewardKind code) into the row from start, after the prefix when there is
    // one; returns where the next reward may start.
    static g2d::Point drawItem(g2d::Node* row, int kind, int value, const std::string& prefix,
                               const g2d::Point& start, float maxWidth);
    // The grade text of a card-of-a-grade reward; empty outside 1 to 41.
    static std::string getRewardCard(int code);
    // The label of a band: its rank or rank range for type 1, the other band texts for 2 and 3.
    static std::string bandLabel(const BattleRewardNode& band, int index);
    // A reward the tables list but nobody is paid: no kind, kind 13, grade 42, card 0.
    static bool isSkippedReward(int kind, int value);

    vu::TableView* getList() const { return list_; }

  protected:
    SceneBattleReward() = default;

  private:
    void showRewardList();
    void addTitleRow();
    void addFeaturedCardRow();
    bool addFeaturedCard(int cardId);
    void addExplanationRow();
    void addBandTable(const std::string& headerKey, const std::vector<BattleRewardNode>& bands);
    void addClosingRow();

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
