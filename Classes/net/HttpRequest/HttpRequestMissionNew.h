#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The achievement missions, graded by level; they share the mission module's handlers.
class MissionNew {
  public:
    MissionNew() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* getReward(const std::string& loginKey, int missionId, int level,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
