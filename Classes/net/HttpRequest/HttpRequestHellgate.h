#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The hell-gate module on the server's root paths: the hub's reward distribution, the stage list with
// its clock, and the older stage calls (attack, clear, fail). Every body carries the request counter.
class Hellgate {
  public:
    Hellgate() = delete;

    static HttpConnector* distributeReward(const std::string& loginKey, int difficulty,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* getTimeInfo(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* attack(const std::string& loginKey, int difficulty, int questId,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* clear(const std::string& loginKey, int difficulty, int questId,
                                HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* fail(const std::string& loginKey, int difficulty, int questId, int bossHp,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
