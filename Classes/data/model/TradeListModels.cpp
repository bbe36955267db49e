/*
 * Reads the friend-trade replies: cards on offer, requests sent, offers received, finished trades
 * and the player's own slots. The three kinds of trade entry share the friend and offer readers of
 * their base class and add their own fields around them. The player's slots store card keys and
 * resolve them through the card list, so they depend on that list's current content.
 */
#include "data/model/TradeListModels.h"

#include "data/model/CardListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "ui/ZRLog.h"

void TradeOffer::parse(const Json::Value& value, int itemType) {
    // Both are reset first, so a record reused for another kind never carries a leftover key or
    // amount.
    cardKey.clear();
    amount = 0;
    if (itemType == kCard) {
        // "itemValue" is text for a card but a number for gold and gems: kind 1 fills cardKey and
        // leaves amount 0, while kind 3 with 500 gives amount 500 and an empty key.
        cardKey = asString(value, "itemValue", "");
    } else if (itemType == kGold || itemType == kGem) {
        amount = asInt(value, "itemValue", 0);
    }
}

void TradeInfoModel::parse(const Json::Value& value) {
    cardId = asInt(value, "cardId", 0);
    card = asString(value, "card", "");
    frCode = asString(value, "frCode", "");
    nick = asString(value, "nick", "");
    msg = asString(value, "msg", "");
    pos = asInt(value, "pos", 0);
}

void TradeEntryModel::parseFriend(const Json::Value& value) {
    seq = asInt(value, "seq", 0);
    friendCode = asString(value, "friendCode", "");
    friendNick = asString(value, "friendNick", "");
}

void TradeEntryModel::parseOffer(const Json::Value& value) {
    itemType = asInt(value, "itemType", 0);
    // Needs itemType from the line above, since it decides how "itemValue" is read.
    offer.parse(value, itemType);
    itemCardId = asInt(value, "itemCardId", 0);
}

void TradeRequestInfoModel::parse(const Json::Value& value) {
    parseFriend(value);
    friendCard = asString(value, "friendCard", "");
    friendCardId = asInt(value, "friendCardId", 0);
    friendPos = asInt(value, "friendPos", 0);
    parseOffer(value);
    friendSeq = asInt(value, "friendSeq", 0);
}

void TradeAcceptInfoModel::parse(const Json::Value& value) {
    parseFriend(value);
    myCard = asString(value, "myCard", "");
    myCardId = asInt(value, "myCardId", 0);
    pos = asInt(value, "pos", 0);
    parseOffer(value);
    friendSeq = asInt(value, "friendSeq", 0);
}

void TradeResultInfoModel::parse(const Json::Value& value) {
    parseFriend(value);
    myType = asInt(value, "myType", 0);
    myValue = asInt(value, "myValue", 0);
    myCardId = asInt(value, "myCardId", 0);
    parseOffer(value);
    resultType = asInt(value, "resultType", 0);
}

void TradeResultInfoModel::print() const {
    ZRLog::log("----TradeResultInfoModel----");
    ZRLog::log("friendNick : %s", friendNick.c_str());
    ZRLog::log("resultType : %d", resultType);
}

void TradeMyListModel::parse(const Json::Value& value) {
    if (hasMember(value, "slot")) parseSlots(value["slot"]);
    if (hasMember(value, "msg")) {
        const Json::Value& messages = value["msg"];
        for (int i = 0; i < kSlotCount; ++i) {
            // A message the reply does not reach keeps its text; the counts below instead drop to
            // 0 when missing.
            if (elementOf(messages, i)) msg[static_cast<std::size_t>(i)] = asString(messages, i, "");
        }
    }
    acceptCount = asInt(value, "acceptCount", 0);
    requestCount = asInt(value, "requestCount", 0);
}

// Keys are checked against the card list as it is now, so new cards must be in that list before
// the slots are parsed. A slot the reply does not reach keeps its key.
void TradeMyListModel::parseSlots(const Json::Value& slots) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (!elementOf(slots, i)) continue;
        // A key the card list does not hold leaves the slot empty.
        std::string cardKey = asString(slots, i, "");
        const auto& cards = CardListModel::inst().cards;
        // The lookup is finished before the key is moved from, so the move cannot disturb it.
        slotKeys[static_cast<std::size_t>(i)] = cards.count(cardKey) ? std::move(cardKey) : std::string();
    }
}

// Looks the key up again on each call, because the card may have left the list since parsing. The
// pointer leads into the card list itself, so use it at once and do not hold it across a change of
// that list.
const CardModel* TradeMyListModel::slotCard(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    const std::string& cardKey = slotKeys[static_cast<std::size_t>(slot)];
    if (cardKey.empty()) return nullptr;
    const auto& cards = CardListModel::inst().cards;
    const auto found = cards.find(cardKey);
    return found == cards.end() ? nullptr : &found->second;
}

void TradeMyListModel::print() const {
    ZRLog::log("----TradeMyListModel----");
    ZRLog::log("acceptCount : %d", acceptCount);
    ZRLog::log("requestCount : %d", requestCount);
}

// Shared by the TradeListBase template, which passes its title and size, so the logging stays out
// of the header.
void printTradeList(const char* title, std::size_t count) {
    ZRLog::log("%s", title);
    ZRLog::log("count : %d", static_cast<int>(count));
}
