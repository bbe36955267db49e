/*
 * Replaces a reward's cards, items, medals and currencies from one reply, accepting a single
 * record or an array for the first three. The lists are emptied up front because the helpers only
 * append.
 */
#include "data/model/RewardContents.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

// The server sends one record as an object and several as an array.
template <typename Record>
void appendOneOrMany(const Json::Value& value, std::vector<Record>& records) {
    if (value.isArray()) {
        appendParsed(value, records);
    } else if (value.isObject()) {
        Record record;
        record.parse(value);
        records.push_back(std::move(record));
    }
}

void appendMedals(const Json::Value& value, std::vector<int>& medals) {
    // A lone 7 and [7] give the same list. A lone value that is not an integer adds nothing,
    // whereas an array adds one entry per element.
    if (value.isArray()) {
        for (const Json::Value& medal : value) medals.push_back(integerOrZero(medal));
    } else if (isInteger32(value)) {
        medals.push_back(value.asInt());
    }
}

}  // namespace

void RewardContents::parseContents(const Json::Value& value) {
    cards.clear();
    items.clear();
    medals.clear();
    appendOneOrMany(memberOrNull(value, "card"), cards);
    appendOneOrMany(memberOrNull(value, "item"), items);
    appendMedals(memberOrNull(value, "medal"), medals);
    money = asInt(value, "money", 0);
    gem = asInt(value, "gem", 0);
    wine = asInt(value, "wine", 0);
}
