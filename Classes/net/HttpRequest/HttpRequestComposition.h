#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Composition: two cards and up to three enchant stones make a new card.
// Every call counts itself with the request counter and returns its connector.
class Composition {
  public:
    Composition() = delete;

    // mixStone: the stones used, 0 to 3.
    static HttpConnector* fuse(const std::string& loginKey, const std::string& key1, const std::string& key2,
                               int mixStone, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    static HttpConnector* getTableData(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
