/*
 * Declares static entry points that callers use without an object: the login key comes first, and
 * the returned pointer is the connector for the request. Target and handler stand last and default
 * to nullptr, so a caller may omit both or give the target alone, but can't give a handler without
 * writing a target. The defaults belong here, since the definitions may not repeat them.
 */
#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

// The class is used just as a pointer here, so a declaration is enough. It must stay outside the
// namespace; inside, it would name a different type, HttpRequest::HttpConnector.
class HttpConnector;

namespace HttpRequest {

// The event module: banners, achievements, daily missions and their rewards, the key-search event's
// reward, the review reward and the bonus wheel.
class Event {
  public:
    // With this deleted, "Event e;" doesn't compile.
    Event() = delete;

    static HttpConnector* getBannerList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* getMainBanner(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* getAchivementList(const std::string& loginKey,
                                            HttpCallbackDelegate* target = nullptr,
                                            SEL_HttpCallback handler = nullptr);
    static HttpConnector* getAchivementReward(const std::string& loginKey,
                                              HttpCallbackDelegate* target = nullptr,
                                              SEL_HttpCallback handler = nullptr);
    static HttpConnector* getReviewReward(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    static HttpConnector* getDailyMission(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    // missionId has no default and precedes the optional pair, so the shortest call is
    // getDailyMissionReward(key, 7).
    static HttpConnector* getDailyMissionReward(const std::string& loginKey, int missionId,
                                                HttpCallbackDelegate* target = nullptr,
                                                SEL_HttpCallback handler = nullptr);
    static HttpConnector* openEventReward(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    static HttpConnector* spinOfWheel(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
