/*
 * Adds up the event rewards by kind and answers queries for one kind's total.
 */
#include "data/model/EventMissionModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void EventMissionModel::parse(const Json::Value& value) {
    // Cleared ahead of the array check, so a reply without rewards leaves totals of 0 and repeated
    // parses do not accumulate.
    totals.fill(0);
    const Json::Value& rewards = memberOrNull(value, "reward");
    if (!rewards.isArray()) return;
    for (const Json::Value& reward : rewards) {
        const int kind = asInt(reward, "type", 0);
        if (kind < kFirstKind || kind > kLastKind) continue;
        // Kinds start at 1 and slots at 0, so kind 3 uses slot 2. Two rewards of kind 3 worth 100
        // and 50 total 150.
        int& sum = totals[static_cast<std::size_t>(kind - kFirstKind)];
        sum = addClamped(sum, asInt(reward, "value", 0));
    }
}

int EventMissionModel::total(int kind) const {
    if (kind < kFirstKind || kind > kLastKind) return 0;
    return totals[static_cast<std::size_t>(kind - kFirstKind)];
}

void EventMissionModel::print() const {
    const ModelDump dump("EventMissionModel");
}
