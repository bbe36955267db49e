#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The mission module: the mission list and its rewards, one at a time or all at once.
class Mission {
  public:
    Mission() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* getReward(const std::string& loginKey, int missionId,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* getAllReward(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
