/*
 * Fills the daily-dungeon menu from one reply: the dates, the flags and up to four difficulty
 * levels. A level the reply lacks keeps its previous contents, but the plain fields are
 * overwritten each time.
 */
#include "data/model/DayDungeonListModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void DayDungeonListModel::parse(const Json::Value& value) {
    nextDate = asString(value, "nextDailyDungeonDate", "");
    // Only the chaos branch below sets this, so without the reset an old date would outlive a
    // reply that has no chaos level.
    closeDate.clear();
    isChaosOpen = asBool(value, "isChaosOpen", false);
    isPlayable = asBool(value, "isPlayable", false);
    lastClearLevel = asInt(value, "lastClearlevel", 0);
    day = asInt(value, "day", 0);
    asModel(value, "easy", &easy);
    asModel(value, "normal", &normal);
    asModel(value, "hard", &hard);
    if (const Json::Value* level = memberOf(value, "chaos"); level && level->isObject()) {
        chaos.parse(*level);
        closeDate = asString(*level, "closeDate", "");
    }
}

void DayDungeonListModel::print() const {
    const ModelDump dump("DayDungeonListModel");
    dump.field("nextDate", nextDate);
    dump.field("closeDate", closeDate);
    dump.field("isPlayable", isPlayable);
    dump.field("day", day);
}
