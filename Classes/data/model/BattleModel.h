#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/model/BattleRecords.h"
#include "data/model/ModelBase.h"
#include "data/model/RankingInfoModel.h"
#include "data/model/Singletone.h"

// The player-against-player lobby. Each reply refreshes only the members its keys name, so the lobby
// pages can share one model while each asks the server for a different part.
class BattleModel : public ModelBase, public Singletone<BattleModel> {
  public:
    static constexpr int kStoneCount = 4;
    static constexpr int kPeriodRewardCount = 2;

    void parse(const Json::Value& value) override;

    BattleMyInfo myBattleInfo;
    BattleMyInfoReward existReward;
    std::vector<BattleRewardNode> dailyRewardList;
    std::vector<BattleRewardNode> weeklyRewardList;
    std::vector<RankingInfoModel> rankList;
    int leftDays = 0;
    int leftHours = 0;
    int leftMinutes = 0;
    int leftSeconds = 0;
    // The finished ranking period ("rankingResult").
    int resultRank = 0;
    std::array<int, kPeriodRewardCount> resultReward{};
    std::array<int, kPeriodRewardCount> resultRewardNum{};
    BattleEnemyInfo enemyBattleInfo;
    BattleReadyInfo readyInfo;
    std::vector<BattleItem> battleItems;
    std::vector<BattleAttack> myParty;
    std::vector<BattleAttack> enemyParty;
    std::vector<BattleSkill> battleSkills;
    std::array<int, kStoneCount> myStone{};
    std::array<int, kStoneCount> enemyStone{};
    BattleMyInfo myBattleResult;
    // "battleState"
    std::string openTime;
    int rewardCard = 0;
    int battleState = 0;
    // Filled by the rail reply handler; each rail reply replaces them.
    std::vector<int> railTypeList;
    std::vector<std::vector<int>> railList;

  private:
    void parseRewardTables(const Json::Value& value);
    void parseBattleState(const Json::Value& value);
    void parseStanding(const Json::Value& value);
    void parseParties(const Json::Value& value);
    void parseRanking(const Json::Value& value);
    void parseRankingResult(const Json::Value& value);
};
