#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/BossNames.h"
#include "data/model/ModelBase.h"
#include "data/model/RankingInfoModel.h"
#include "data/model/Singletone.h"

// One world boss. Its health is 64-bit and arrives as decimal text.
class WorldBossListNodeModel : public ModelBase, public BossNames {
  public:
    void parse(const Json::Value& value) override;

    int id = 0;
    int level = 0;
    int size = 0;
    int a_type = 0;
    int atk = 0;
    int hpcount = 0;  // health bars
    std::int64_t hp = 0;
    std::int64_t currentHp = 0;  // "WorldBossCurrentHp", also kept by the attack and turn-over replies
    int turn = 0;
    int o1Type = 0;
    int o1Num = 0;
    int o1Pos = 0;
    int weak = 0;
    int stamina = 0;
    int seq = 0;
    std::string key;
    bool registered = false;
    int ver = 0;
    int tableid = 0;
};

// The special-attack offer; its prices and multipliers come as text.
class WorldBossAttackPlus : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int gem = 0;       // gem price
    int wine = 0;      // wine price
    int w_attack = 0;  // multiplier of the wine attack
    int attack = 0;    // multiplier of the gem attack
    bool registered = false;
};

// Display options of the world-boss event.
class worldbossOption : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int status = 0;
    int rankStatus = 0;
    int damageView = 0;
};

// The next attendance (point) reward.
class WorldbossCountReward : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int my_point = 0;
    int reward_pt = 0;
    int reward = 0;
    int reward_num = 0;
    int lucky_type = 0;
    int lucky_num = 0;
};

// One reward row of the world-boss tables.
class WorldBossRewardNodeModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int id = 0;
    int rank_type = 0;
    int type = 0;
    int startRank = 0;
    int rank = 0;
    int gem = 0;
    int reward = 0;
    int reward_num = 0;
    int lucky_type = 0;
    int lucky_num = 0;
    int lucky_percent = 0;
};

// The world-boss event: current, next and previous bosses, shared health, offers and tables.
class WorldBossListModel : public ModelBase, public Singletone<WorldBossListModel> {
  public:
    WorldBossListModel() = default;
    WorldBossListModel(const WorldBossListModel&) = default;
    WorldBossListModel& operator=(const WorldBossListModel&) = default;
    ~WorldBossListModel() override = default;

    void parse(const Json::Value& value) override;
    // Kept empty on purpose: the boss-list reply handler empties the lists itself before parsing.
    void clearList();

    std::vector<WorldBossListNodeModel> currentBoss;
    std::vector<WorldBossListNodeModel> nextBoss;
    std::vector<WorldBossListNodeModel> prevBoss;  // grows while the event keeps restarting
    std::int64_t currentHp = 0;
    std::vector<WorldBossAttackPlus> attackPlus;
    worldbossOption option;
    WorldbossCountReward nextAttendance;
    int restart = 0;  // "worldboosrestart"
    std::string restartTime;
    std::vector<WorldBossRewardNodeModel> rewardList;
    std::vector<RankingInfoModel> rankList;
    // Written by the boss-list and reward-list reply handlers from "period".
    std::string periodBegin;
    std::string periodEnd;
    int bossVersion = 0;
    bool periodRegistered = false;
    int freeAttack = 0;
    int turnOverSeq = 0;  // sent back with the next turn-over request
    bool timeAttackOn = false;
    int timeAttackTime = 0;
    int timeAttackGem = 0;
    int timeAttackCombo = 0;
    std::string timeAttackTimeText;

  private:
    void parseCurrentBoss(const Json::Value& value);
    void parseRestart(const Json::Value& value);
    void parsePreviousBosses(const Json::Value& value);
    void parseOffers(const Json::Value& value);
    void parseTimeAttack(const Json::Value& value);
};
