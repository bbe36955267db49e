#pragma once

#include <optional>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"
#include "data/model/WorldBossListModel.h"

// One row of the world-boss attendance rewards.
struct WorldBossAttendanceRow {
    void parse(const Json::Value& value);

    int tableid = 0;
    int id = 0;
    int reward_pt = 0;
    int reward = 0;
    int reward_num = 0;
    int lucky_type = 0;
    int lucky_num = 0;
    int lucky_percent = 0;
    int seq = 0;
    bool registered = false;
    int key = 0;
};

// The player's world-boss standing, the running scores of the battle under way and the final result.
class WorldBossResult : public ModelBase, public Singletone<WorldBossResult> {
  public:
    void parse(const Json::Value& value) override;

    // The battle's running scores: zeroed when a world-boss battle starts, raised as it goes.
    void startBattle();
    void addClearedBlocks(int blocks);
    void addDamage(int damage);
    // A turn-over request counts its damage and blocks into the standing before it is sent.
    void addTurnOverScores(int damage, int blocks);

    int blockCount = 0;   // blocks cleared in the current battle
    int damageCount = 0;  // damage dealt in the current battle
    int totalUsers = 0;
    int damageRank = 0;
    int damageScore = 0;
    int blockRank = 0;
    int blockScore = 0;
    int minute = 0;
    int day = 0;
    int hour = 0;
    bool hasFinalResult = false;
    int finalDamageType = 0;
    int finalBlockType = 0;
    int finalDamageRank = 0;
    int finalBlockRank = 0;
    std::optional<WorldBossRewardNodeModel> finalBlockReward;
    std::optional<WorldBossRewardNodeModel> finalDamageReward;
    std::vector<WorldBossAttendanceRow> attendanceRewards;
    int maxpoint = 0;
    int userpoint = 0;
    int rewardType = 0;  // the hell-gate open screen reads it and puts it back to 0

  private:
    void parseScores(const Json::Value& scores);
    void parseFinalTables(const Json::Value& finalRank);
};
