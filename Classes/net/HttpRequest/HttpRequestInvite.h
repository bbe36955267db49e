#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Friend requests the player sends: to a listed candidate or to a typed friend code.
class Invite {
  public:
    Invite() = delete;

    // byCode: the code was typed in (it then counts for the friend-code rewards).
    static HttpConnector* friend_(const std::string& loginKey, const std::string& friendCode, bool byCode,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // The invitation candidates.
    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
