#pragma once

#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/QuestSceneModel.h"
#include "data/model/Singletone.h"
#include "data/model/StageChest.h"
#include "data/model/StagePatches.h"

// The daily dungeon about to be fought.
class DayDungeonInfoModel : public ModelBase, public Singletone<DayDungeonInfoModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int seq = 0;
    StageChest chest;
    StageSwitches stage;
    std::vector<QuestSceneModel> areas;
    StageGimmicks gimmicks{};
    // The difficulty the daily-dungeon screen chose (1 easy .. 4 chaos); the attack reply leaves it.
    int difficulty = 1;
};
