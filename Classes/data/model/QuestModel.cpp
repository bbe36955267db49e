/*
 * Fills a stage from one reply object and dumps its id, stamina and clear count. Parsing again
 * resets each number whose key is missing to 0.
 */
#include "data/model/QuestModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void QuestModel::parse(const Json::Value& value) {
    land = asInt(value, "land", 0);
    location = asInt(value, "location", 0);
    dungeon = asInt(value, "dungeon", 0);
    stage = asInt(value, "stage", 0);
    stageId = asInt(value, "stageId", 0);
    exp = asInt(value, "exp", 0);
    stamina = asInt(value, "stamina", 0);
    // A missing "item" leaves the old texts in place, unlike the numbers around it. When it is
    // present all four slots are rewritten: two texts fill slots 0 and 1 and empty slots 2 and 3.
    if (const Json::Value* list = memberOf(value, "item")) {
        for (int i = 0; i < kItemCount; ++i) items[static_cast<std::size_t>(i)] = asString(*list, i, "");
    }
    scene = asInt(value, "scene", 0);
    bg = asInt(value, "bg", 0);
    b2 = asInt(value, "b2", 0);
    railSpace = asInt(value, "railSpace", 0);
    clearCount = asInt(value, "clearCount", 0);
    bossId = asInt(value, "bossId", 0);
    bossGet = asInt(value, "bossGet", 0);
}

void QuestModel::print() const {
    const ModelDump dump("QuestModel");
    dump.field("stageId", stageId);
    dump.field("stamina", stamina);
    dump.field("clearCount", clearCount);
}
