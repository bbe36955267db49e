/*
 * Reads hell-gate stages from an array of arrays, one inner array per group, and parses each stage
 * with its boss. The groups are replaced on every parse, but itemInfo is left alone because it is
 * filled elsewhere.
 */
#include "data/model/HellgateListModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void HellgateInfoModel::parse(const Json::Value& value) {
    questId = asInt(value, "questId", 0);
    state = asInt(value, "state", 0);
    // The check keeps an already loaded boss; parsing the null value unconditionally would run the
    // boss parser on nothing. The plain numbers below have no such guard and fall back to 0.
    if (hasMember(value, "boss")) boss.parse(memberOrNull(value, "boss"));
    stamina = asInt(value, "stamina", 0);
    card = asInt(value, "card", 0);
    item = asInt(value, "item", 0);
    money = asInt(value, "money", 0);
    gem = asInt(value, "gem", 0);
    medal = asInt(value, "medal", 0);
    wine = asInt(value, "wine", 0);
    fare = asInt(value, "fare", 0);
    lvLimit = asInt(value, "lvLimit", 0);
    cleared = asBool(value, "cleared", false);
}

void HellgateInfoModel::print() const {
    const ModelDump dump("HellgateInfoModel");
    dump.field("questId", questId);
    dump.field("state", state);
    dump.field("boss.monsterId", boss.monsterId);
    dump.field("stamina", stamina);
    dump.field("card", card);
    dump.field("item", item);
    dump.field("money", money);
    dump.field("gem", gem);
    dump.field("medal", medal);
    dump.field("wine", wine);
    dump.field("fare", fare);
    dump.field("lvLimit", lvLimit);
    dump.field("cleared", cleared);
}

void HellgateListModel::parse(const Json::Value& value) {
    for (int group = 0; group < kGroupCount; ++group) {
        const Json::Value* stages = elementOf(value, group);
        // A missing group is refilled from the null value instead of being skipped, which clears
        // its old stages. With two inner arrays, groups 0 and 1 are filled and group 2 ends up
        // empty.
        refillParsed(stages ? *stages : Json::Value::nullSingleton(),
                     groups[static_cast<std::size_t>(group)]);
    }
}
