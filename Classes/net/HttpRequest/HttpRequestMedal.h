#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The emblem collection: reading it, opening the safe of one emblem, the two emblem chests and the
// platinum table.
class Medal {
  public:
    Medal() = delete;

    static HttpConnector* get(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                              SEL_HttpCallback handler = nullptr);
    // emblemId: 1 to 12.
    static HttpConnector* useBox(const std::string& loginKey, int emblemId,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* normal(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
    static HttpConnector* premium(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* getPletinumList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
