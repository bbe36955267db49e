#pragma once

#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// Growing cards out of other cards: enhancement, twin and item fusion, evolution and limit break.
// Every call counts itself with the request counter and returns its connector.
class Fusion {
  public:
    Fusion() = delete;

    // Enhancement: the main card eats every material; the body holds the whole list.
    static HttpConnector* card(const std::string& loginKey, const std::string& mainCardKey,
                               const std::vector<std::string>& subCardKeys,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* twin(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* item(const std::string& loginKey, const std::vector<std::string>& itemKeys,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* evolve(const std::string& loginKey, const std::string& key1,
                                 const std::string& key2, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
    // The limit break.
    static HttpConnector* beyond(const std::string& loginKey, const std::string& key1,
                                 const std::string& key2, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
    static HttpConnector* getBeyondTable(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
