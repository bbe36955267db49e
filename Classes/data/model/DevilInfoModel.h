#pragma once

#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/QuestSceneModel.h"
#include "data/model/Singletone.h"
#include "data/model/StageChest.h"
#include "data/model/StagePatches.h"

// The devil's-castle floor about to be fought.
class DevilInfoModel : public ModelBase, public Singletone<DevilInfoModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int floor = 0;
    int seq = 0;
    int continueGem = 0;
    StageChest chest;
    StageSwitches stage;  // b1, b2 (gimmick blocks), railSpace, stage id
    bool boss = false;    // the floor's monster list names the castle boss
    std::vector<QuestSceneModel> areas;
    StageGimmicks gimmicks{};
};
