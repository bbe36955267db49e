/*
 * Declares the static calls for received friend requests, each returning the HttpConnector that
 * carries it.
 */
#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Friend requests the player has received: the list, accepting one, denying one.
class Accept {
  public:
    Accept() = delete;

    // Target and handler may be left out together; HttpConnector ignores a receiver that lacks
    // either one.
    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // The trailing underscore is needed because friend is a C++ keyword.
    static HttpConnector* friend_(const std::string& loginKey, const std::string& friendCode,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* deny(const std::string& loginKey, const std::string& friendCode,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
