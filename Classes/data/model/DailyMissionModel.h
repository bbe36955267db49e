#pragma once

#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One daily mission with what it pays.
class DailyMission : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    std::string missionCloseTime;
    std::string rewardCloseTime;
    int missionId = 0;
    int missionType = 0;
    int day = 0;
    int missionCount = 0;
    int missionRunCount = 0;
    // From "reward"; all 0 when the reply has none.
    int card = 0;
    int item = 0;
    int gold = 0;
    int emblem = 0;
    int gem = 0;
    int wine = 0;
    int b_wine = 0;
    int h_wine = 0;
    int locker = 0;
    int randomBox = 0;
    int fp = 0;

  private:
    void parseReward(const Json::Value& reward);
};

class DailyMissionModel : public ModelBase, public Singletone<DailyMissionModel> {
  public:
    // value is the array of daily missions; the list is replaced.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<DailyMission> missions;
};
