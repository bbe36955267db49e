#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The gift module: the gifts waiting, and taking one or all of them.
class Gift {
  public:
    Gift() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* getGift(const std::string& loginKey, int giftId,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* getAll(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
