#pragma once

#include <json/json.h>

// The reward block of a devil's-castle floor or a daily dungeon: {"chestType", "gold",
// "chest": {"type", "num"}}.
struct StageChest {
    int kind = 0;  // "chestType"
    int gold = 0;
    int type = 0;   // "chest"."type"
    int count = 0;  // "chest"."num"

    void parse(const Json::Value& reward);
};

// The stage block: display and gimmick switches and the stage id.
struct StageSwitches {
    int b1 = 0;
    int b2 = 0;
    int railSpace = 0;
    int stageId = 0;  // "stage_id"

    void parse(const Json::Value& stage);
};
