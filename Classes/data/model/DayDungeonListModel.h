#pragma once

#include <string>

#include "data/model/DayDungeonModel.h"
#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The daily-dungeon menu.
class DayDungeonListModel : public ModelBase, public Singletone<DayDungeonListModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::string nextDate;   // "nextDailyDungeonDate"
    std::string closeDate;  // the chaos level's "closeDate"
    bool isChaosOpen = false;
    bool isPlayable = false;
    int lastClearLevel = 0;
    int day = 0;
    DayDungeonModel easy;  // each only when the reply carries it
    DayDungeonModel normal;
    DayDungeonModel hard;
    DayDungeonModel chaos;
};
