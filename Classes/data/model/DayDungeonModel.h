#pragma once

#include "data/model/ModelBase.h"

// One difficulty of the daily-dungeon menu, or one row of its reward table.
class DayDungeonModel : public ModelBase {
  public:
    // "minLevel", then the reward from the object "reward".
    void parse(const Json::Value& value) override;
    void print() const override;
    // The four reward members from one object.
    void parseReward(const Json::Value& reward);

    int minLevel = 0;
    int reward = 0;  // reward kind
    int rewardNum = 0;
    int luckyType = 0;
    int luckyNum = 0;
};
