/*
 * Reads a location's two rewards from four flat keys straight into the Reward fields, without
 * calling Reward's own parse, so "num" is not consulted here and a missing key resets its field to
 * 0.
 */
#include "data/model/QuestLocationReward.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void QuestLocationReward::parse(const Json::Value& value) {
    clear.type = asInt(value, "clearType", 0);
    clear.value = asInt(value, "clearValue", 0);
    perfect.type = asInt(value, "perfectType", 0);
    perfect.value = asInt(value, "perfectValue", 0);
}

void QuestLocationReward::print() const {
    const ModelDump dump("QuestLocationReward");
    dump.field("clearType", clear.type);
    dump.field("clearValue", clear.value);
    dump.field("perfectType", perfect.type);
    dump.field("perfectValue", perfect.value);
}
