/*
 * Reads the hell-gate start time and the cleared flag of each group, taken by position from the
 * "clear" array. A flag that is missing counts as not cleared.
 */
#include "data/model/HellgateTimeModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void HellgateTimeModel::parse(const Json::Value& value) {
    beginTime = asString(value, "beginTime", "");
    const Json::Value& flags = memberOrNull(value, "clear");
    for (int group = 0; group < kGroupCount; ++group) {
        clear[static_cast<std::size_t>(group)] = asBool(flags, group, false);
    }
    // Pending notices are dropped on every parse, so a flag set by the clear reply must be shown
    // before the next one arrives.
    newlyCleared.fill(false);
}

void HellgateTimeModel::print() const {
    const ModelDump dump("HellgateTimeModel");
    dump.field("beginTime", beginTime);
    for (int group = 0; group < kGroupCount; ++group) {
        dump.field("clear", clear[static_cast<std::size_t>(group)]);
        dump.field("newlyCleared", newlyCleared[static_cast<std::size_t>(group)]);
    }
}
