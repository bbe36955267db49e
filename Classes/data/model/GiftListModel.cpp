/*
 * Parses the array of waiting gifts into a list and keeps a count beside it. print writes the
 * stored count first and then each gift.
 */
#include "data/model/GiftListModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void GiftInfoModel::parse(const Json::Value& value) {
    giftType = asInt(value, "giftType", 0);
    giftValue = asInt(value, "giftValue", 0);
    msg = asString(value, "msg", "");
    msgType = asInt(value, "msgType", 0);
    key = asInt(value, "key", 0);
}

void GiftInfoModel::print() const {
    const ModelDump dump("GiftInfoModel");
    dump.field("giftType", giftType);
    dump.field("giftValue", giftValue);
    dump.field("msgType", msgType);
    dump.field("key", key);
}

void GiftListModel::parse(const Json::Value& value) {
    refillParsed(value, gifts);
    // A separate number, not a view of the list: code that changes gifts directly has to update it
    // too. Other writers can also set it without touching gifts, so do not use it as a loop bound.
    giftCount = static_cast<int>(gifts.size());
}

void GiftListModel::print() const {
    const ModelDump dump("GiftListModel");
    dump.field("giftCount", giftCount);
    for (const GiftInfoModel& gift : gifts) gift.print();
}
