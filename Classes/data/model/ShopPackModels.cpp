/*
 * Fills the shop's pack, price, jackpot and gem-table records from their reply blocks. Numbers and
 * flags that a block lacks become 0 or false, so a parsed record does not mix old and new values
 * there. Id lists and gem rows behave differently: ids are added to what the record holds, and gem
 * rows are overwritten one by one as far as the reply goes.
 */
#include "data/model/ShopPackModels.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

// The server sends a pack's ids as an array or, for a single one, as a plain number.
void appendIds(const Json::Value& value, const char* key, std::vector<int>& ids) {
    // Array elements go in one for one, so an element converted to 0 still takes a place in the
    // list. A lone value is added only if it passes the 32-bit integer check; otherwise the list
    // stays unchanged.
    const Json::Value& found = memberOrNull(value, key);
    if (found.isArray()) {
        for (const Json::Value& element : found) ids.push_back(integerOrZero(element));
    } else if (isInteger32(found)) {
        ids.push_back(found.asInt());
    }
}

}  // namespace

void PriceInfoModel::parse(const Json::Value& value) {
    price = asInt(value, "price", 0);
    sale = asInt(value, "sale", 0);
    amount = asInt(value, "amount", 0);
    show = asBool(value, "show", false);
}

void PriceInfoModel::print() const {
    const ModelDump dump("PriceInfoModel");
    dump.field("price", price);
    dump.field("sale", sale);
    dump.field("amount", amount);
    dump.field("show", show);
}

void StartPackModel::parse(const Json::Value& value) {
    price = asInt(value, "price", 0);
    wine = asInt(value, "wine", 0);
    locker = asInt(value, "locker", 0);
    gold = asInt(value, "gold", 0);
    randomBox = asInt(value, "randomBox", 0);
    // The lists are not emptied first, so parsing into a used record adds to it: 5 followed by [5,
    // 7] gives 5, 5, 7.
    appendIds(value, "card", card);
    appendIds(value, "item", item);
    // Set whatever the block contains: being parsed at all is what makes the pack available, even
    // at price 0.
    available = true;
}

void StartPackModel::print() const {
    const ModelDump dump("StartPackModel");
}

void CardPackModel::parse(const Json::Value& value) {
    price = asInt(value, "price", 0);
    appendIds(value, "card", card);
    begin = asString(value, "begin", "");
    end = asString(value, "end", "");
    available = true;
}

void CardPackModel::print() const {
    const ModelDump dump("CardPackModel");
}

void SpecialPackModel::parse(const Json::Value& value) {
    price = asInt(value, "price", 0);
    wine = asInt(value, "wine", 0);
    locker = asInt(value, "locker", 0);
    gold = asInt(value, "gold", 0);
    begin = asString(value, "begin", "");
    end = asString(value, "end", "");
    // As with the other packs, this depends on the parse alone; the begin and end texts are stored
    // without being compared to the clock.
    available = true;
}

void SpecialPackModel::print() const {
    const ModelDump dump("SpecialPackModel");
}

void ClassPack::parse(const Json::Value& value) {
    price = asInt(value, "price", 0);
    show = asBool(value, "show", false);
    beginTime = asString(value, "beginTime", "");
    duration = asInt(value, "duration", 0);
}

void JackPotEvent::parse(const Json::Value& value) {
    show = asBool(value, "show", false);
    maxCount = asInt(value, "maxCount", 0);
    currentCount = asInt(value, "currentCount", 0);
    rewardType = asInt(value, "rewardType", 0);
    rewardValue = asInt(value, "rewardValue", 0);
    jackpot = asBool(value, "jackpot", false);
}

void GemTableModel::parse(const Json::Value& value) {
    if (hasMember(value, "table")) {
        const Json::Value& table = value["table"];
        for (int i = 0; i < kRowCount; ++i) {
            const Json::Value* row = elementOf(table, i);
            // Ends at the first row the reply lacks. With five rows sent, rows 0 to 4 are replaced
            // and rows 5 and 6 keep their values; an eighth row would never be looked at.
            if (!row) break;
            // The values are matched by position, so their order must follow the field order of
            // GemTableRow: count, then bonus.
            rows[static_cast<std::size_t>(i)] = {asInt(*row, "count", 0), asInt(*row, "bonus", 0)};
        }
    }
    // Read outside the "table" check, so a reply without rows still resets the sale dates and the
    // flag.
    saleBeginDate = asString(value, "saleBeginDate", "");
    saleEndDate = asString(value, "saleEndDate", "");
    salePeriod = asBool(value, "salePeriod", false);
}

void GemTableModel::print() const {
    const ModelDump dump("GemTableModel");
    dump.field("saleBeginDate", saleBeginDate);
    dump.field("saleEndDate", saleEndDate);
    dump.field("salePeriod", salePeriod);
}
