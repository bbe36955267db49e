/*
 * Holds the slot reading and dumping that parties of different sizes share through spans, plus the
 * extra ids of the quest party.
 */
#include "data/model/PartyModels.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void dumpParty(const char* title, std::span<const std::string> keys, int force) {
    const ModelDump dump(title);
    for (const std::string& key : keys) dump.field("slot", key);
    dump.field("force", force);
}

void readPartySlots(const Json::Value& value, std::span<std::string> keys) {
    const Json::Value* slots = memberOf(value, "slot");
    if (!slots) return;
    // The party's seat count drives the loop, not the reply: three elements for four seats leave
    // keys[3] empty, and a fifth is ignored.
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = asString(*slots, static_cast<int>(i), "");
}

void QuestParty::parse(const Json::Value& value) {
    PartyModel::parse(value);
    if (const Json::Value* list = memberOf(value, "ids")) {
        for (int i = 0; i < kSlotCount; ++i) ids[static_cast<std::size_t>(i)] = asInt(*list, i, 0);
    }
}
