/*
 * Reads card-set bonuses from a reply into four lists, one per party. SetEffectList walks a small
 * table that pairs reply names with its lists, and the elements of a named list are read by
 * SetEffect, which takes the plain numbers first and then gathers the ids of the member cards.
 */
#include "data/model/SetEffectList.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void SetEffect::parse(const Json::Value& value) {
    key = asInt(value, "key", 0);
    category = asInt(value, "category", 0);
    type = asInt(value, "type", 0);
    grade = asInt(value, "grade", 0);
    parameter = asInt(value, "parameter", 0);
    // Emptied before the array check, so a value without "cards" leaves no ids from an earlier
    // parse.
    cards.clear();
    if (const Json::Value* members = memberOf(value, "cards"); members && members->isArray()) {
        for (const Json::Value& member : *members) {
            const int id = asInt(member, "id", 0);
            if (id != 0) cards.push_back(id);
        }
    }
}

void SetEffect::print() const {
    const ModelDump dump("SetEffect");
    dump.field("key", key);
    dump.field("type", type);
    dump.field("parameter", parameter);
    dump.field("cards", static_cast<int>(cards.size()));
}

void SetEffectList::parse(const Json::Value& value) {
    // The rows hold references to the members, so refilling entry.list changes this object
    // although the table is const.
    const struct {
        const char* name;
        std::vector<SetEffect>& list;
    } lists[] = {{"quest", quest}, {"battle", battle}, {"hellgate", hellgate}, {"hellboss", hellboss}};
    for (const auto& entry : lists) {
        if (const Json::Value* effects = memberOf(value, entry.name)) refillParsed(*effects, entry.list);
    }
}

void SetEffectList::print() const {
    const ModelDump dump("SetEffectList");
    dump.field("quest", static_cast<int>(quest.size()));
    dump.field("battle", static_cast<int>(battle.size()));
    dump.field("hellgate", static_cast<int>(hellgate.size()));
    dump.field("hellboss", static_cast<int>(hellboss.size()));
}
