#pragma once

#include <array>
#include <string>

#include "data/model/ModelBase.h"

// One quest stage of the world map.
class QuestModel : public ModelBase {
  public:
    static constexpr int kItemCount = 4;

    void parse(const Json::Value& value) override;
    void print() const override;

    int land = 0;
    int location = 0;
    int dungeon = 0;
    int stage = 0;
    int stageId = 0;
    int exp = 0;
    int stamina = 0;
    std::array<std::string, kItemCount> items;  // "item" only when present; further texts ignored
    int scene = 0;
    int bg = 0;
    int b2 = 0;  // 1: the battle drops the stage's gimmick blocks
    int railSpace = 0;
    int clearCount = 0;
    int bossId = 0;
    int bossGet = 0;
};
