/*
 * Holds the super-evolution recipes of the latest reply that carried them and answers whether a
 * card's type and level qualify for one.
 */
#include "data/model/BeyondTable.h"

#include <algorithm>

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void BeyondRecord::parse(const Json::Value& value) {
    key = asString(value, "key", "");
    minLv = asInt(value, "minLv", 0);
    pos = asInt(value, "pos", 0);
    resultType = asInt(value, "resultType", 0);
    s1 = asInt(value, "s1", 0);
    s2 = asInt(value, "s2", 0);
    s3 = asInt(value, "s3", 0);
    s4 = asInt(value, "s4", 0);
    seq = asInt(value, "seq", 0);
    type01 = asInt(value, "type01", 0);
    type02 = asInt(value, "type02", 0);
}

void BeyondTable::parse(const Json::Value& value) {
    // A reply without "superEvolve" leaves the loaded recipes in place.
    if (const Json::Value* list = memberOf(value, "superEvolve")) refillParsed(*list, records);
}

bool BeyondTable::offersSuperEvolution(int beyondType, int level) const {
    // Level 9 is refused whatever the recipes say; level 10 goes on to the search, where a match
    // on either type01 or type02 is enough. The limit is fixed here, and a record's minLv plays no
    // part. An empty table gives false.
    if (level <= 9) return false;
    return std::any_of(records.begin(), records.end(), [beyondType](const BeyondRecord& record) {
        return record.type01 == beyondType || record.type02 == beyondType;
    });
}

void BeyondTable::print() const {
    const ModelDump dump("BeyondTable");
    dump.field("records", static_cast<int>(records.size()));
}
