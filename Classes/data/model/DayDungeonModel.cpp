/*
 * Reads one difficulty level, or just its reward. parse takes the level's minimum and passes the
 * nested "reward" object on to parseReward, which can also be called alone on an object that holds
 * the reward members directly.
 */
#include "data/model/DayDungeonModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void DayDungeonModel::parse(const Json::Value& value) {
    minLevel = asInt(value, "minLevel", 0);
    parseReward(memberOrNull(value, "reward"));
}

// Leaves minLevel untouched; an empty or null object sets the four reward members to 0.
void DayDungeonModel::parseReward(const Json::Value& value) {
    reward = asInt(value, "reward", 0);
    rewardNum = asInt(value, "reward_num", 0);
    luckyType = asInt(value, "lucky_type", 0);
    luckyNum = asInt(value, "lucky_num", 0);
}

void DayDungeonModel::print() const {
    const ModelDump dump("DayDungeonModel");
    dump.field("minLevel", minLevel);
    dump.field("reward", reward);
    dump.field("reward_num", rewardNum);
}
