/*
 * Reads mission replies in two shapes: a flat list kept with completed missions in front, and a
 * list of groups kept in reply order. The flat list is parsed, reordered and counted in one go, so
 * completedCount matches missions right after a parse. The records treat missing members
 * differently: the flat ones fall back to 0, the grouped ones keep what they hold.
 */
#include "data/model/MissionListModel.h"

#include <algorithm>

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "ui/ZRLog.h"

void MissionRewardModel::parse(const Json::Value& value) {
    card = asInt(value, "card", 0);
    item = asInt(value, "item", 0);
    medal = asInt(value, "medal", 0);
    money = asInt(value, "money", 0);
    gem = asInt(value, "gem", 0);
    wine = asInt(value, "wine", 0);
    locker = asInt(value, "locker", 0);
}

void MissionInfoModel::parse(const Json::Value& json) {
    missionId = asInt(json, "missionId", 0);
    level = asInt(json, "level", 0);
    type = asInt(json, "type", 0);
    value = asInt(json, "value", 0);
    state = asInt(json, "state", 0);
    count = asInt(json, "count", 0);
    currentCount = asInt(json, "currentCount", 0);
    // Cleared first, because a reply without "reward" skips the call below and would leave the
    // payout of an earlier parse.
    reward = MissionRewardModel();
    if (hasMember(json, "reward")) reward.parse(json["reward"]);
}

void MissionInfoModel::print() const {
    ZRLog::log("----MissionInfoModel----");
    ZRLog::log("_missionId : %d", missionId);
    ZRLog::log("_level : %d", level);
    ZRLog::log("_type : %d", type);
    ZRLog::log("_value : %d", value);
}

void MissionListModel::parse(const Json::Value& value) {
    std::vector<MissionInfoModel> parsed;
    // States 0, 2, 1, 2 for missions A, B, C, D end as B, D, A, C with a completedCount of 2; a
    // value that is no array ends as an empty list and 0.
    refillParsed(value, parsed);
    // Completed missions first, each group in reply order.
    std::stable_partition(parsed.begin(), parsed.end(), [](const MissionInfoModel& mission) {
        return mission.state == MissionInfoModel::kStateCompleted;
    });
    missions = std::move(parsed);
    updateCompletedCount();
}

// The count is stored, so code that changes a mission's state or the list itself has to call this
// again.
void MissionListModel::updateCompletedCount() {
    completedCount =
        static_cast<int>(std::count_if(missions.begin(), missions.end(), [](const MissionInfoModel& m) {
            return m.state == MissionInfoModel::kStateCompleted;
        }));
}

void MissionListModel::print() const {
    ZRLog::log("----MissionListModel----");
    for (const MissionInfoModel& mission : missions) mission.print();
    ZRLog::log("count : %d", static_cast<int>(missions.size()));
}

void MissionNewInfoModel::parse(const Json::Value& value) {
    // The current value is passed as the fallback, which is what keeps a field whose member is
    // missing.
    number = asIntIfPresent(value, "number", number);
    lv = asIntIfPresent(value, "lv", lv);
    reward_type = asIntIfPresent(value, "reward_type", reward_type);
    reward_num = asIntIfPresent(value, "reward_num", reward_num);
    reward_receive = asBoolIfPresent(value, "reward_receive", reward_receive);
    clear = asBoolIfPresent(value, "clear", clear);
    maxCount = asIntIfPresent(value, "maxCount", maxCount);
    count = asIntIfPresent(value, "count", count);
}

void MissionNewList::parse(const Json::Value& value) {
    clearList();
    const Json::Value& missions = memberOrNull(value, "missions");
    if (!missions.isArray()) return;
    for (const Json::Value& group : missions) {
        // An element that is no array adds no group, while an empty array adds an empty one.
        if (!group.isArray()) continue;
        std::vector<MissionNewInfoModel> entries;
        appendParsed(group, entries);
        groups.push_back(std::move(entries));
    }
}

void MissionNewList::clearList() {
    groups.clear();
}
