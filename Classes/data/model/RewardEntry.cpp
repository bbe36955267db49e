/*
 * Reads a reward kind and amount; "num" wins by being present, so {"num":"3","value":5} gives 0,
 * not 5.
 */
#include "data/model/RewardEntry.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void RewardEntry::parse(const Json::Value& json) {
    type = asInt(json, "type", 0);
    value = hasMember(json, "num") ? asInt(json, "num", 0) : asInt(json, "value", 0);
}

void RewardEntry::print() const {
    const ModelDump dump("Reward");
    dump.field("type", type);
    dump.field("value", value);
}
