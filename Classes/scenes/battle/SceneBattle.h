#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

struct BattleRewardNode;
struct BattleTime;

namespace KRV {

// The player-against-player lobby: the player's record, the daily and weekly ranking-reward panels with
// their countdowns and claim buttons, the rules, and the ways on to battle, rankings, the reward table,
// the battle-coin shop and the battle help. Leaves the popup stack as it is and records no page.
class SceneBattle : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneBattle";
    static constexpr float kPageHeight = 853;
    static constexpr int kLowestAttackLevel = 10;
    static constexpr int kDailyRankType = 1;
    static constexpr int kWeeklyRankType = 2;
    static constexpr const char* kMaintenanceError = "1114";
    // Accumulated wins at the top of grades 1 to 5; grade 6 has no top.
    static constexpr int kGradeBounds[] = {0, 50, 200, 500, 1000, 2000};

    // The lobby on stage; the replies draw through it.
    static SceneBattle* staticSceneBattle;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneBattle* create();

    void onEnter() override;
    void onExit() override;
    void drawScene();
    void updateRemainTime(float dt);

    void cbAttack(g2d::Ref* sender);
    void cbRanking(g2d::Ref* sender);
    void cbReward(g2d::Ref* sender);
    void cbBuyBattleCoin(g2d::Ref* sender);
    void cbDetail(g2d::Ref* sender);
    // The player rankings, opened from beside the rules.
    void cbPlayerRanking(g2d::Ref* sender);
    void cbShowGrade(g2d::Ref* sender);
    void cbReceiveReward(g2d::Ref* sender);
    void cbReScene(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);

    void ncbGetBattleRail(const std::string& error, const Json::Value& data);
    void ncbBattleMain(const std::string& error, const Json::Value& data);
    void ncbReceiveReward(const std::string& error, const Json::Value& data);

    // The grade name of codes 1 to 6, else empty.
    static std::string gradeName(int grade);
    // The wins range of grade row 0 (highest) to 5 (lowest).
    static std::string gradeRangeText(int row);
    static std::string dailyCountdownText(const BattleTime* time);
    static std::string weeklyCountdownText(const BattleTime* time);

    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getDailyTimeLabel() const { return dailyTime_; }
    g2d::LabelTTF* getWeeklyTimeLabel() const { return weeklyTime_; }

  protected:
    SceneBattle() = default;

  private:
    void requestMain();
    void addTitle();
    void addPlayerBox(g2d::Node* page);
    void addLargeButtons(g2d::Node* page);
    void addRecordBox(g2d::Node* page);
    g2d::LabelTTF* addRewardPanel(g2d::Node* page, float bottom, const char* captionKey, int tag,
                                  const BattleRewardNode* reward, const std::string& countdown);
    void addRules(g2d::Node* page);

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* dailyTime_ = nullptr;
    g2d::LabelTTF* weeklyTime_ = nullptr;
};

}  // namespace KRV
