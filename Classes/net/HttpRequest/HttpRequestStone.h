#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The stone module: the four stone slots and the stones owned.
// Every call counts itself with the request counter and returns its connector.
class Stone {
  public:
    Stone() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // pos counts the slots from 1.
    static HttpConnector* set(const std::string& loginKey, int pos, int stoneId,
                              HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* unset(const std::string& loginKey, int pos, HttpCallbackDelegate* target = nullptr,
                                SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
