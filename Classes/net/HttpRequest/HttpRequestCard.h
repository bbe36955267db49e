#pragma once

#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The card module: the owned card list, sales, worn items, the collection and the start set.
// Every call counts itself with the request counter and returns its connector.
class Card {
  public:
    Card() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // One member per key; the body holds the whole list.
    static HttpConnector* sells(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                                HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* sell(const std::string& loginKey, const std::string& cardKey,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // slotIndex counts the card's item slots from 1.
    static HttpConnector* setItem(const std::string& loginKey, const std::string& cardKey,
                                  const std::string& itemKey, int slotIndex,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* removeItem(const std::string& loginKey, const std::string& cardKey, int slotIndex,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* collection(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* findMonster(const std::string& loginKey, int monsterId,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* addStartCard(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
