#pragma once

#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The item module: the unworn item list and item sales.
// Every call counts itself with the request counter and returns its connector.
class Item {
  public:
    Item() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // One member per key; the body holds the whole list.
    static HttpConnector* sells(const std::string& loginKey, const std::vector<std::string>& itemKeys,
                                HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* sell(const std::string& loginKey, const std::string& itemKey,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
