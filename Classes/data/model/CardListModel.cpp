/*
 * Keeps the player's cards in a map by key; parse rebuilds the map but leaves maxCount alone, and
 * resetNew clears the cards' new marks.
 */
#include "data/model/CardListModel.h"

#include "data/model/KeyedRecords.h"
#include "data/model/ModelDump.h"

void CardListModel::parse(const Json::Value& value) {
    refillByKey(value, cards);
}

void CardListModel::resetNew() {
    clearNewFlags(cards);
}

void CardListModel::print() const {
    const ModelDump dump("CardListModel");
    dump.field("count", static_cast<int>(cards.size()));
    dump.field("maxCount", maxCount);
    for (const auto& entry : cards) entry.second.print();
}
