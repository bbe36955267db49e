#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class RaidRewardNodeModel;

namespace KRV {

// What hell gates pay out: the reward table of every gate level band (indexHellGate -1), or first the
// result ranking of one closed gate and then the table (indexHellGate its raid-list position).
class SceneHellGateReward : public SceneBase {
  public:
    static constexpr const char* kName = "SceneHellGateReward";
    static constexpr float kWidth = 320;
    static constexpr float kRowGap = 5;
    static constexpr int kRankedRows = 6;  // ranks 0 (the finder) to 5
    static constexpr int kButtonTouchPriority = -129;
    // Level group shown for each of the four bands, with its heading's key and arguments.
    static constexpr int kBandLevels[4] = {12, 11, 6, 5};

    // -1 or a raid position; set by the screens that open this one.
    static int indexHellGate;
    // The screen now shown, for the deferred drawing; cleared when that screen goes.
    static SceneHellGateReward* current;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneHellGateReward* create();
    ~SceneHellGateReward() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // The rank of row `row` of raid `raid`'s result list; -1 when there is none.
    static int GetRank(int raid, int row);
    // One reward-table row's rewards joined by ", " in the fixed order (battle wine is never listed).
    static std::string rewardRowText(const RaidRewardNodeModel& row);

    void cbBack(g2d::Ref* sender);
    void cbHellBoss(g2d::Ref* sender);
    void cbViewFriend(g2d::Ref* sender);
    void ncbViewReward(const std::string& error, const Json::Value& data);
    void ncbShowUserInfo(const std::string& error, const Json::Value& data);
    void drawRewardPerfom();

    vu::TableView* getList() const { return list_; }

  protected:
    SceneHellGateReward() = default;

  private:
    // result ranking
    void addResultRanking();
    void addResultHeader();
    void addRankedRow(int row, int rank);
    void addUnrankedHeading(int row);
    void addUnrankedRow(int row);
    g2d::Node* addRowReward(g2d::Node* parent, int row, const g2d::Point& at, int flags);

    // reward table
    void addRewardTable();
    void addTableHeader();
    void addPeriodRow();
    void addWeekCardRow();
    void addCheckRow();
    void addRulesRow();
    void addRewardPass(const std::vector<std::vector<RaidRewardNodeModel>>& pages, const char* title);
    void addBand(const std::vector<std::vector<RaidRewardNodeModel>>& pages, int band);
    void addCloseRow();

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
