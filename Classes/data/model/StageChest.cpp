/*
 * Copies a stage's reward block and its switches into plain structs, with 0 for whatever is
 * missing.
 */
#include "data/model/StageChest.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void StageChest::parse(const Json::Value& reward) {
    kind = asInt(reward, "chestType", 0);
    gold = asInt(reward, "gold", 0);
    // A reward without "chest" yields a null value here, so type and count become 0.
    const Json::Value& chest = memberOrNull(reward, "chest");
    type = asInt(chest, "type", 0);
    count = asInt(chest, "num", 0);
}

void StageSwitches::parse(const Json::Value& stage) {
    b1 = asInt(stage, "b1", 0);
    b2 = asInt(stage, "b2", 0);
    railSpace = asInt(stage, "railSpace", 0);
    stageId = asInt(stage, "stage_id", 0);
}
