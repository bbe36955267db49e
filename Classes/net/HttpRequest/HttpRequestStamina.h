#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The three energy pools: a potion refills quest stamina (with both gauges), the battle gauge or the
// hell gauge; update keeps the pools in step with the server.
class Stamina {
  public:
    Stamina() = delete;

    static HttpConnector* wine(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    static HttpConnector* battleWine(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* hellWine(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    // Stamps the account's request time, from which the reply's round trip is measured.
    static HttpConnector* update(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
