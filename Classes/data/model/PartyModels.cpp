#include "data/model/PartyModels.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

namespace {

void dumpParty(const char* title, std::span<const std::string> keys, int force) {
    const ModelDump dump(title);
    for (const std::string& key : keys) dump.field("slot", key);
    dump.field("force", force);
}

}  // namespace

void readPartySlots(const Json::Value& value, std::span<std::string> keys) {
    const Json::Value* slots = memberOf(value, "slot");
    if (!slots) return;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = asString(*slots, static_cast<int>(i), "");
}

void QuestParty::parse(const Json::Value& value) {
    readPartySlots(value, keys);
    if (const Json::Value* list = memberOf(value, "ids")) {
        for (int i = 0; i < kSlotCount; ++i) ids[static_cast<std::size_t>(i)] = asInt(*list, i, 0);
    }
    force = asInt(value, "force", 0);
}

void QuestParty::print() const {
    dumpParty("QuestParty", keys, force);
}

void HellgateParty::parse(const Json::Value& value) {
    readPartySlots(value, keys);
    force = asInt(value, "force", 0);
}

void HellgateParty::print() const {
    dumpParty("HellgateParty", keys, force);
}

void BattleParty::parse(const Json::Value& value) {
    readPartySlots(value, keys);
    force = asInt(value, "force", 0);
}

void BattleParty::print() const {
    dumpParty("BattleParty", keys, force);
}
