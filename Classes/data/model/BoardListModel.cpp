/*
 * Keeps the board's messages and its unread badge in step. Parsing appends messages and leaves
 * newCount alone; setRead flips one message and lowers the count in the same call.
 */
#include "data/model/BoardListModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "ui/ZRLog.h"

void BoardMessageModel::parse(const Json::Value& value) {
    msgId = asInt(value, "msgId", 0);
    type = asInt(value, "type", 0);
    msg = asString(value, "msg", "");
    read = asBool(value, "read", false);
    frCode = asString(value, "frCode", "");
    nick = asString(value, "nick", "");
    const Json::Value& items = memberOrNull(value, "itemList");
    if (items.isArray()) {
        // Adds to itemList without emptying it, so parse expects a newly made message; parsing the
        // same object twice would keep the earlier items as well.
        for (const Json::Value& item : items) {
            itemList.push_back({asInt(item, "itemType", 0), asInt(item, "itemId", 0)});
        }
    }
    date = asString(value, "date", "");
    title = asString(value, "title", "");
    leaderCard = asInt(value, "leaderCard", 0);
}

void BoardMessageModel::print() const {
    ZRLog::log("--BoardMessage--");
    ZRLog::log("msgid : %d", msgId);
    ZRLog::log("type : %d", type);
    ZRLog::log("read : %d", read ? 1 : 0);
    for (const BoardAttachedItem& item : itemList) {
        ZRLog::log("item id : %d, type : %d", item.itemId, item.itemType);
    }
}

void BoardListModel::parse(const Json::Value& value) {
    appendParsed(value, messages);
}

bool BoardListModel::setRead(int id) {
    for (BoardMessageModel& message : messages) {
        // Skips messages already read, so the badge drops once per message. If two messages share
        // id 7 and the first is read, the second gets marked; a further call finds none and
        // returns false.
        if (message.msgId != id || message.read) continue;
        message.read = true;
        decreaseNewCount();
        return true;
    }
    return false;
}

void BoardListModel::decreaseNewCount() {
    // The guard keeps the badge from going below 0, as newCount is set apart from the messages
    // held here.
    if (newCount > 0) --newCount;
}

void BoardListModel::print() const {
    ZRLog::log("----BoardList----");
    for (const BoardMessageModel& message : messages) message.print();
    ZRLog::log("count : %d", static_cast<int>(messages.size()));
}
