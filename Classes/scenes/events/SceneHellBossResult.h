#pragma once

#include <json/json.h>

#include <optional>
#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

class WorldBossListNodeModel;
class WorldBossRewardNodeModel;
struct WorldBossAttendanceRow;

namespace KRV {

// How the world boss went for the player: the boss, how many joined, the player's damage and block
// scores with their ranks, the fight's length, the final rank rewards once the fight is settled and
// the attendance track with its boxes. It asks about the previous boss (settled) when the list holds
// one, else about the standing boss.
class SceneHellBossResult : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneHellBossResult";
    static constexpr int kButtonTouchPriority = -128;

    static g2d::Scene* scene();
    static SceneHellBossResult* create();
    ~SceneHellBossResult() override;

    void onEnter() override;
    void onExit() override;

    void ncbGetResult(const std::string& error, const Json::Value& data);
    void appearHellMonster();

    static std::string getRewardString(int kind, int value);
    // The short grade form.
    static std::string getRewardCard(int code);
    // The boss asked about: the previous boss, else the standing one; null when the list holds none.
    static const WorldBossListNodeModel* resultBoss();

    void cbReward(g2d::Ref* sender);
    void cbRanking(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);

    g2d::Node* getPage() const { return page_; }

  protected:
    SceneHellBossResult() = default;

  private:
    void addTitle();
    void addBossPanel(const WorldBossListNodeModel& boss);
    void addStanding(g2d::Node* layer);
    g2d::Node* addTotalTime(g2d::Node* layer);
    float addRankRewards(g2d::Node* layer);
    void addRankLine(g2d::Node* layer, float y, const char* rankKey, const char* topKey, int type, int rank,
                     const std::optional<WorldBossRewardNodeModel>& reward);
    void addAttendanceTrack(g2d::Node* layer, float y);
    void addBoxRewards(g2d::Node* track, float markX, const WorldBossAttendanceRow& row);
    void addOkOnly();

    g2d::Node* page_ = nullptr;
};

}  // namespace KRV
