/*
 * Declares the ranking requests as static functions that take the login key first and an optional
 * reply target and handler last. Both default to null, so a caller can send a request without
 * registering for the reply. Each function returns the HttpConnector that carries its request.
 */
#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

// A forward declaration is enough because the type appears here only as a pointer; code that uses
// the returned object needs its full header.
class HttpConnector;

namespace HttpRequest {

// The player rankings: all-time, daily and weekly, each as paged top lists and as the rows around the
// player, and the weekly reward table.
class Ranking {
  public:
    // No instance can be made, as the class only groups static calls and holds no state.
    Ranking() = delete;

    // The page has no default and must be passed; the daily and weekly lists follow the same rule.
    static HttpConnector* getTopRanking(const std::string& loginKey, int page,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* getTopDailyRanking(const std::string& loginKey, int page,
                                             HttpCallbackDelegate* target = nullptr,
                                             SEL_HttpCallback handler = nullptr);
    static HttpConnector* getTopWeekRanking(const std::string& loginKey, int page,
                                            HttpCallbackDelegate* target = nullptr,
                                            SEL_HttpCallback handler = nullptr);
    // Takes no page, since the login key alone decides whose surroundings are returned.
    static HttpConnector* getMyRanking(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* getMyDailyRanking(const std::string& loginKey,
                                            HttpCallbackDelegate* target = nullptr,
                                            SEL_HttpCallback handler = nullptr);
    static HttpConnector* getMyWeekRanking(const std::string& loginKey,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    static HttpConnector* getWeekRankingRewardList(const std::string& loginKey,
                                                   HttpCallbackDelegate* target = nullptr,
                                                   SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
