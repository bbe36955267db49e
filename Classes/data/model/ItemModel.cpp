/*
 * Fills one owned item from a JSON object and dumps it to the debug log; a member the reply lacks
 * gets 0 or empty text, so nothing of an earlier parse survives.
 */
#include "data/model/ItemModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void ItemModel::parse(const Json::Value& value) {
    seq = asInt(value, "seq", 0);
    key = asString(value, "key", "");
    itemId = asInt(value, "itemId", 0);
    grade = asInt(value, "grade", 0);
    itemClass = asInt(value, "itemClass", 0);
    atk = asInt(value, "atk", 0);
    def = asInt(value, "def", 0);
    hp = asInt(value, "hp", 0);
    price = asInt(value, "price", 0);
    cardKey = asString(value, "cardKey", "");
    // Parsing resets the flag, so code that marks an item as new has to do it after this call.
    isNew = false;
}

void ItemModel::print() const {
    const ModelDump dump("ItemModel");
    dump.field("seq", seq);
    dump.field("key", key);
    dump.field("itemId", itemId);
    dump.field("grade", grade);
    dump.field("itemClass", itemClass);
    dump.field("atk", atk);
    dump.field("def", def);
    dump.field("hp", hp);
    dump.field("price", price);
    dump.field("cardKey", cardKey);
    dump.field("isNew", isNew);
}
