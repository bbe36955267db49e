/*
 * Keeps the player's items in a map by key, leaving both the refill and the clearing of new flags
 * to the shared keyed-record helpers.
 */
#include "data/model/ItemListModel.h"

#include "data/model/KeyedRecords.h"
#include "data/model/ModelDump.h"

void ItemListModel::parse(const Json::Value& value) {
    refillByKey(value, items);
}

void ItemListModel::resetNew() {
    clearNewFlags(items);
}

void ItemListModel::print() const {
    const ModelDump dump("ItemListModel");
    dump.field("count", static_cast<int>(items.size()));
    dump.field("maxCount", maxCount);
    for (const auto& entry : items) entry.second.print();
}
