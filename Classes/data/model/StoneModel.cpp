/*
 * Reads the stone slots and the owned stones, two lists that treat a missing key differently.
 */
#include "data/model/StoneModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void StoneModel::parse(const Json::Value& value) {
    // Cleared even if "stone" is absent, whereas the slots keep their values when "slot" is.
    stones.clear();
    if (const Json::Value* list = memberOf(value, "slot")) {
        for (int i = 0; i < kSlotCount; ++i) {
            const Json::Value* element = elementOf(*list, i);
            // Slots beyond the end of the list are emptied: [3, 1] gives 3, 1, 0, 0.
            slots[static_cast<std::size_t>(i)] = element ? integerOrZero(*element) : 0;
        }
    }
    if (const Json::Value* list = memberOf(value, "stone"); list && list->isArray()) {
        for (const Json::Value& element : *list) stones.push_back(integerOrZero(element));
    }
}

void StoneModel::print() const {
    const ModelDump dump("StoneModel");
    for (const int slot : slots) dump.field("slot", slot);
    dump.field("stones", static_cast<int>(stones.size()));
}
