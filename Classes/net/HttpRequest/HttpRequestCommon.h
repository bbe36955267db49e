#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Calls outside the game modules: the resource version document and the plain key look-up.
class Common {
  public:
    Common() = delete;

    // The server's resource document; the resource updater takes the reply.
    static HttpConnector* getResourceDocu(const std::string& key, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    static HttpConnector* get(const std::string& key, HttpCallbackDelegate* target = nullptr,
                              SEL_HttpCallback handler = nullptr);
#ifndef NDEBUG
    static HttpConnector* cheatClearAllQuest(const std::string& loginKey,
                                             HttpCallbackDelegate* target = nullptr,
                                             SEL_HttpCallback handler = nullptr);
#endif
};

}  // namespace HttpRequest
