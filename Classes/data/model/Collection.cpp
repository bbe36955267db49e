/*
 * Rebuilds the sets of collected ids from a reply; the insert methods can add single ids between
 * replies. As these are sets, an id that arrives twice is held once.
 */
#include "data/model/Collection.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

void insertAll(const Json::Value& value, const char* name, std::set<int>& ids) {
    const Json::Value* list = memberOf(value, name);
    // A missing or non-array list adds nothing.
    if (!list || !list->isArray()) return;
    for (const Json::Value& element : *list) ids.insert(integerOrZero(element));
}

}  // namespace

void Collection::parse(const Json::Value& value) {
    // Cleared before reading, so a list absent from the reply leaves its set empty.
    cards.clear();
    monsters.clear();
    items.clear();
    // Both lists go into one set: troops 1, 2 and heroes 2, 3 give three cards.
    insertAll(value, "troop", cards);
    insertAll(value, "hero", cards);
    insertAll(value, "monster", monsters);
    insertAll(value, "item", items);
}

void Collection::print() const {
    const ModelDump dump("Collection");
    dump.field("cards", static_cast<int>(cards.size()));
    dump.field("monsters", static_cast<int>(monsters.size()));
    dump.field("items", static_cast<int>(items.size()));
}
