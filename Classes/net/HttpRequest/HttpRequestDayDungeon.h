#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The daily dungeon with its four difficulty levels.
class DayDungeon {
  public:
    DayDungeon() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* attack(const std::string& loginKey, int level,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // A win and a defeat share one path and differ only in the clear flag.
    static HttpConnector* clear(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                SEL_HttpCallback handler = nullptr);
    static HttpConnector* fail(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    static HttpConnector* getRewardList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
