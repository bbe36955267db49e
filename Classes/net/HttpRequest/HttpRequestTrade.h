/*
 * Declares the trade requests as static calls that follow a trade through its stages. Slots are
 * managed with add and remove, offers are made with the three request calls, and an offer is then
 * accepted or withdrawn by its sequence number. Outcomes are confirmed by a result's own number.
 * All these numbers are plain ints, so the compiler can't tell a slot from a sequence number.
 */
#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Card trades between friends, on the server's root paths: the player's three trade slots, the
// offers friends make for them (a card, gems or gold), accepting one, and both sides confirming the
// outcome. Slots count from 1; every body carries the request counter.
class Trade {
  public:
    // Can't be constructed: the calls keep nothing between them, so an object would have no use.
    Trade() = delete;

    // The five list calls need only the login key; no page or range can be asked for.
    static HttpConnector* myList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
    static HttpConnector* acceptList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* friendList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* requestList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* resultList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    // Card key and message are both strings and stand side by side, so swapping them still
    // compiles.
    static HttpConnector* add(const std::string& loginKey, int slot, const std::string& cardKey,
                              const std::string& message, HttpCallbackDelegate* target = nullptr,
                              SEL_HttpCallback handler = nullptr);
    static HttpConnector* remove(const std::string& loginKey, int slot,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // Offers for a friend's slot.
    static HttpConnector* requestByCard(const std::string& loginKey, const std::string& friendCode,
                                        int friendSlot, const std::string& cardKey,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // friendSlot comes before the price: requestByGem(key, code, 2, 50) offers 50 gems for the
    // friend's slot 2. Reversed, the two ints would compile as an offer of 2 gems for slot 50.
    static HttpConnector* requestByGem(const std::string& loginKey, const std::string& friendCode,
                                       int friendSlot, int gems, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    // Has the same parameter types as requestByGem, so only the name decides which currency is
    // offered.
    static HttpConnector* requestByMoney(const std::string& loginKey, const std::string& friendCode,
                                         int friendSlot, int gold, HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    static HttpConnector* removeRequest(const std::string& loginKey, int offerSeq,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // offerSeq identifies one offer, not the slot it was made for, since several friends may want
    // the same slot.
    static HttpConnector* accept(const std::string& loginKey, int offerSeq,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // Takes the number of a result; the offer number given to accept is a different parameter.
    static HttpConnector* resultSuccessConfirm(const std::string& loginKey, int resultSeq,
                                               HttpCallbackDelegate* target = nullptr,
                                               SEL_HttpCallback handler = nullptr);
    static HttpConnector* resultFailConfirm(const std::string& loginKey, int resultSeq,
                                            HttpCallbackDelegate* target = nullptr,
                                            SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
