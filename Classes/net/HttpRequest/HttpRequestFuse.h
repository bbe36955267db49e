#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Fusion by recipe: four cards make the recipe's result.
// Every call counts itself with the request counter and returns its connector.
class Fuse {
  public:
    Fuse() = delete;

    static HttpConnector* getFuseMix(const std::string& loginKey, int recipeKey, const std::string& card1,
                                     const std::string& card2, const std::string& card3,
                                     const std::string& card4, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* getFuseInfo(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
