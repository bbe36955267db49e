#pragma once

#include <string>
#include <vector>

#include "data/model/BossNames.h"
#include "data/model/ModelBase.h"
#include "data/model/RewardEntry.h"
#include "data/model/Singletone.h"

// One raid boss entry as the raid lists report it.
class RaidListNodeModel : public ModelBase, public BossNames {
  public:
    void parse(const Json::Value& value) override;

    std::string beginTime;
    int id = 0;
    int level = 0;
    int state = 0;
    std::string nick;
    std::string key;

  protected:
    void parseEntry(const Json::Value& value);
};

// A raid boss with its fight data. The process-wide instance is the boss being fought.
class RaidListGameModel : public RaidListNodeModel, public Singletone<RaidListGameModel> {
  public:
    // Also fills the raid list's boss-list slot of this id while that slot is still unnamed.
    void parse(const Json::Value& value) override;
    // Forgets the boss after a quest or devil's-castle result.
    void clear();

    int size = 0;
    int a_type = 0;
    int atk = 0;
    int hp = 0;
    int maxHp = 0;
    int lastSeq = 0;
    int turn = 0;
    int o1Type = 0;
    int o1Num = 0;
    int o1Pos = 0;
    int weak = 0;
    int stamina = 0;
    int grade = 0;
    bool cleared = false;  // "clear"

  private:
    void parseFight(const Json::Value& value);
    void fillBossListSlot() const;
};

// One reward or ranking row of a raid.
class RaidRewardNodeModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int rank = 0;
    std::string frCode;
    int level = 0;
    int leaderCard = 0;
    int card = 0;
    int gold = 0;
    int item = 0;
    int emblem = 0;
    int gem = 0;
    int wine = 0;
    int locker = 0;
    int ticket = 0;
    int fp = 0;
    int hellwine = 0;
    int battlewine = 0;
    int battlecoin = 0;
    int hellenvelope = 0;
    int hellchest = 0;
    RewardEntry hellchestReward;  // chest rewards keep their value when the reply leaves them out
    int dragonchest = 0;
    RewardEntry dragonchestReward;
    int goblinchest = 0;
    RewardEntry goblinchestReward;
    int batchest = 0;
    RewardEntry batchestReward;
    int lastreward = 0;
    int damage = 0;
    std::string nick;

  private:
    void parseAmounts(const Json::Value& value);
    void parseChests(const Json::Value& value);
};

// A finished raid with its reward rows.
class RaidListResultModel : public RaidListNodeModel {
  public:
    RaidListResultModel() = default;
    RaidListResultModel(const RaidListResultModel&) = default;
    RaidListResultModel& operator=(const RaidListResultModel&) = default;
    ~RaidListResultModel() override = default;

    // The key becomes the raid key; reward rows are appended.
    void parse(const Json::Value& value) override;

    std::vector<RaidRewardNodeModel> rewardList;
};
