/*
 * Turns an array of mission objects into the list of daily missions, each element being read by
 * DailyMission::parse, which hands the nested "reward" object to parseReward. Every field has a
 * default, so an incomplete mission still yields a fully set record.
 */
#include "data/model/DailyMissionModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void DailyMission::parse(const Json::Value& value) {
    missionCloseTime = asString(value, "missionCloseTime", "");
    rewardCloseTime = asString(value, "rewardCloseTime", "");
    missionId = asInt(value, "missionId", 0);
    missionType = asInt(value, "missionType", 0);
    day = asInt(value, "day", 0);
    missionCount = asInt(value, "missionCount", 0);
    missionRunCount = asInt(value, "missionRunCount", 0);
    // Runs even when "reward" is absent: reading from the null value puts the amounts back to 0,
    // so none survive from an earlier parse of the same object.
    parseReward(memberOrNull(value, "reward"));
}

void DailyMission::parseReward(const Json::Value& reward) {
    card = asInt(reward, "card", 0);
    item = asInt(reward, "item", 0);
    gold = asInt(reward, "gold", 0);
    emblem = asInt(reward, "emblem", 0);
    gem = asInt(reward, "gem", 0);
    wine = asInt(reward, "wine", 0);
    b_wine = asInt(reward, "b_wine", 0);
    h_wine = asInt(reward, "h_wine", 0);
    locker = asInt(reward, "locker", 0);
    randomBox = asInt(reward, "randomBox", 0);
    fp = asInt(reward, "fp", 0);
}

void DailyMissionModel::parse(const Json::Value& value) {
    refillParsed(value, missions);
}

void DailyMissionModel::print() const {
    const ModelDump dump("DailyMissionModel");
}
