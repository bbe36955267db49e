/*
 * Turns each card operation into a single request chain for the "card" module, adding the keys and
 * numbers of that operation between the login key and the counter. Cards and items are named by
 * string keys, while slots and monsters go as integers. Each chain ends in send with the default
 * callback of its own action, so a new operation needs both an action name and a matching
 * callback.
 */
#include "net/HttpRequest/HttpRequestCard.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Card::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("card", "card_getlist", loginKey)
        .counter()
        .send("HttpRequest::Card::getList", &DefaultCallBack::cardGetList, target, handler);
}

// The member name given here is only the base for the numbered members, one for each key in the
// vector. The list is not checked first, so an empty one still reaches send.
HttpConnector* Card::sells(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                           HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("card", "card_sells", loginKey)
        .numbered("goanftlfgdj_cardKey", cardKeys)
        .counter()
        .send("HttpRequest::Card::sells", &DefaultCallBack::cardSells, target, handler);
}

// A separate action with its own default callback: selling one card through sells ends in
// cardSells instead of cardSell. Here the member name is used as it stands, without a number.
HttpConnector* Card::sell(const std::string& loginKey, const std::string& cardKey,
                          HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("card", "card_sell", loginKey)
        .text("goanftlfgdj_cardKey", cardKey)
        .counter()
        .send("HttpRequest::Card::sell", &DefaultCallBack::cardSell, target, handler);
}

// slotIndex is sent as given. A caller that keeps its slots in an array adds one first, so array
// index 2 goes out as slot 3.
HttpConnector* Card::setItem(const std::string& loginKey, const std::string& cardKey,
                             const std::string& itemKey, int slotIndex, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("card", "card_setitem", loginKey)
        .text("goanftlfgdj_cardKey", cardKey)
        .text("goanftlfgdj_itemKey", itemKey)
        .integer("goanftlfgdj_slotIndex", slotIndex)
        .counter()
        .send("HttpRequest::Card::setItem", &DefaultCallBack::cardSetItem, target, handler);
}

// No item key is sent; the card and the slot, counted from 1 as in setItem, are what identify the
// item to take off.
HttpConnector* Card::removeItem(const std::string& loginKey, const std::string& cardKey, int slotIndex,
                                HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("card", "card_removeitem", loginKey)
        .text("goanftlfgdj_cardKey", cardKey)
        .integer("goanftlfgdj_slotIndex", slotIndex)
        .counter()
        .send("HttpRequest::Card::removeItem", &DefaultCallBack::cardRemoveItem, target, handler);
}

HttpConnector* Card::collection(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return keyedCall("card", "card_collection", loginKey)
        .counter()
        .send("HttpRequest::Card::collection", &DefaultCallBack::cardCollection, target, handler);
}

// monsterId is a number for a monster, not the string key that the sale and item calls use for an
// owned card.
HttpConnector* Card::findMonster(const std::string& loginKey, int monsterId, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("card", "card_findmonster", loginKey)
        .integer("goanftlfgdj_monsterId", monsterId)
        .counter()
        .send("HttpRequest::Card::findMonster", &DefaultCallBack::cardFindMonster, target, handler);
}

// The action and the default callback say "startset" while the function says start card, so a
// search for one name misses the other.
HttpConnector* Card::addStartCard(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("card", "card_addstartset", loginKey)
        .counter()
        .send("HttpRequest::Card::addStartCard", &DefaultCallBack::cardAddStartSet, target, handler);
}

}  // namespace HttpRequest
