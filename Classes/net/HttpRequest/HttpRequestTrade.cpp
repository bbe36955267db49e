/*
 * Builds the trade requests, from listing and filling slots to making, accepting and confirming
 * offers. Each method starts a keyed call on its own path, adds its fields and the counter, then
 * sends it with the DefaultCallBack method for that path. The three ways to make an offer share
 * offerCall, which adds the friend's code and slot first. Nothing is stored or checked here, so
 * the slots and sequence numbers a caller passes go out unchanged.
 */
#include "net/HttpRequest/HttpRequestTrade.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Holds what a card, gem or gold offer has in common: whose slot it is for. It stops before the
// counter and send, so each caller can still add its own price field and then finish the chain.
RequestBuilder offerCall(const std::string& path, const std::string& loginKey, const std::string& friendCode,
                         int friendSlot) {
    RequestBuilder call = keyedCall(path, loginKey);
    // The chain's result is dropped and call itself is returned, which works because text and
    // integer change the builder in place.
    call.text("goanftlfgdj_friendCode", friendCode).integer("goanftlfgdj_friendListPos", friendSlot);
    return call;
}

}  // namespace

// The path is given whole, with its leading slash, through the keyedCall form that takes no module
// name. The five list calls differ only in path, label and reply method, and those three must be
// changed together.
HttpConnector* Trade::myList(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("/trade_mylist", loginKey)
        .counter()
        .send("HttpRequest::Trade::myList", &DefaultCallBack::tradeMyList, target, handler);
}

HttpConnector* Trade::acceptList(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("/trade_acceptlist", loginKey)
        .counter()
        .send("HttpRequest::Trade::acceptList", &DefaultCallBack::tradeAcceptList, target, handler);
}

HttpConnector* Trade::friendList(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("/trade_friendlist", loginKey)
        .counter()
        .send("HttpRequest::Trade::friendList", &DefaultCallBack::tradeFriendList, target, handler);
}

HttpConnector* Trade::requestList(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("/trade_requestlist", loginKey)
        .counter()
        .send("HttpRequest::Trade::requestList", &DefaultCallBack::tradeRequestList, target, handler);
}

HttpConnector* Trade::resultList(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("/trade_resultlist", loginKey)
        .counter()
        .send("HttpRequest::Trade::resultList", &DefaultCallBack::tradeResultList, target, handler);
}

// The card is named by its key, a string, and not by a number. The slot goes out under the same
// pos field that remove uses, so a card added with slot 2 is taken back with remove(key, 2).
HttpConnector* Trade::add(const std::string& loginKey, int slot, const std::string& cardKey,
                          const std::string& message, HttpCallbackDelegate* target,
                          SEL_HttpCallback handler) {
    return keyedCall("/trade_add", loginKey)
        .integer("goanftlfgdj_pos", slot)
        .text("goanftlfgdj_cardKey", cardKey)
        .text("goanftlfgdj_msg", message)
        .counter()
        .send("HttpRequest::Trade::add", &DefaultCallBack::tradeAdd, target, handler);
}

// The slot alone says what to remove; neither the card key nor the message is needed again.
HttpConnector* Trade::remove(const std::string& loginKey, int slot, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("/trade_remove", loginKey)
        .integer("goanftlfgdj_pos", slot)
        .counter()
        .send("HttpRequest::Trade::remove", &DefaultCallBack::tradeRemove, target, handler);
}

// The friend's slot comes from offerCall as friendListPos, while cardKey is the card offered in
// return. The card wanted isn't named: the friend's code and slot identify it.
HttpConnector* Trade::requestByCard(const std::string& loginKey, const std::string& friendCode,
                                    int friendSlot, const std::string& cardKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return offerCall("/trade_requestbycard", loginKey, friendCode, friendSlot)
        .text("goanftlfgdj_cardKey", cardKey)
        .counter()
        .send("HttpRequest::Trade::requestByCard", &DefaultCallBack::tradeRequestByCard, target, handler);
}

// The price is a plain count: an offer of 50 gems sends gem as 50, next to the friend's code and
// slot.
HttpConnector* Trade::requestByGem(const std::string& loginKey, const std::string& friendCode, int friendSlot,
                                   int gems, HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return offerCall("/trade_requestbygem", loginKey, friendCode, friendSlot)
        .integer("goanftlfgdj_gem", gems)
        .counter()
        .send("HttpRequest::Trade::requestByGem", &DefaultCallBack::tradeRequestByGem, target, handler);
}

// The gold amount travels in a field called money, matching the path and not the parameter name.
HttpConnector* Trade::requestByMoney(const std::string& loginKey, const std::string& friendCode,
                                     int friendSlot, int gold, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return offerCall("/trade_requestbymoney", loginKey, friendCode, friendSlot)
        .integer("goanftlfgdj_money", gold)
        .counter()
        .send("HttpRequest::Trade::requestByMoney", &DefaultCallBack::tradeRequestByMoney, target, handler);
}

// Offers are withdrawn by sequence number, not by friend and slot. The field is plain seqNum,
// without the prefix the slot and price fields carry.
HttpConnector* Trade::removeRequest(const std::string& loginKey, int offerSeq, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return keyedCall("/trade_removerequest", loginKey)
        .integer("seqNum", offerSeq)
        .counter()
        .send("HttpRequest::Trade::removeRequest", &DefaultCallBack::tradeRemoveRequest, target, handler);
}

// Sends the same seqNum field as removeRequest, so only the path decides whether the offer is
// taken or withdrawn.
HttpConnector* Trade::accept(const std::string& loginKey, int offerSeq, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("/trade_accept", loginKey)
        .integer("seqNum", offerSeq)
        .counter()
        .send("HttpRequest::Trade::accept", &DefaultCallBack::tradeAccept, target, handler);
}

// Here seqNum carries the number of a result, not of an offer, though the field name is the same.
HttpConnector* Trade::resultSuccessConfirm(const std::string& loginKey, int resultSeq,
                                           HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("/trade_resultsuccessconfirm", loginKey)
        .integer("seqNum", resultSeq)
        .counter()
        .send("HttpRequest::Trade::resultSuccessConfirm", &DefaultCallBack::tradeResultSuccessConfirm, target,
              handler);
}

// Success and failure are confirmed on separate paths, so the caller must already know how the
// trade ended before choosing the method.
HttpConnector* Trade::resultFailConfirm(const std::string& loginKey, int resultSeq,
                                        HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("/trade_resultfailconfirm", loginKey)
        .integer("seqNum", resultSeq)
        .counter()
        .send("HttpRequest::Trade::resultFailConfirm", &DefaultCallBack::tradeResultFailConfirm, target,
              handler);
}

}  // namespace HttpRequest
