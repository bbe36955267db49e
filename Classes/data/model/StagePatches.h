#pragma once

#include <json/json.h>

#include <array>
#include <vector>

#include "data/model/QuestSceneModel.h"

// One gimmick of a stage: the blocks it drops.
struct StageGimmick {
    int type = 0;
    int count = 0;
    int position = 0;
};

using StageGimmicks = std::array<StageGimmick, 3>;

// Reading shared by the four stage models.
class StagePatches {
  public:
    // Devil's-castle ids from this value up are the floor boss, no table monster.
    static constexpr int kDevilBossId = 10000;

    StagePatches() = delete;

    // Writes the server's values for this stage into the master monster records of "monster".
    // Returns true when a devil's-castle boss id was met (devil only).
    static bool patchMonsters(const Json::Value& stage, bool devilCastle);
    // "o1Type" style names when camel, else "o1_type".
    static StageGimmicks readGimmicks(const Json::Value& stage, bool camelCase);
    static void readAreas(const Json::Value& stage, std::vector<QuestSceneModel>& areas);
};
