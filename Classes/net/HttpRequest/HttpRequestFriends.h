/*
 * Declares the static calls of the friends module, grouped as plain queries that need just the
 * login key and actions that also name a friend or a reward. Required arguments come before the
 * target and handler, which both default to nullptr and are passed through to the request. The
 * functions return the connector as a raw pointer, so a caller that wants to use it needs the full
 * HttpConnector definition.
 */
#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The friends module: the friend list, hearts sent and received, removing a friend, the friend-code
// rewards and the help lists. Every body carries the request counter.
class Friends {
  public:
    // Static functions are the whole interface, so there is no object to create or keep alive
    // while a request runs.
    Friends() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // A heart to one friend.
    static HttpConnector* like(const std::string& loginKey, const std::string& friendCode,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // Unlike like(), this takes no friend code: the caller can't choose or limit who receives a
    // heart.
    static HttpConnector* likeAll(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // The friend code is text, so a code such as 00123 reaches the builder with its leading zeros.
    static HttpConnector* farewell(const std::string& loginKey, const std::string& friendCode,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    // The friends who sent the player a heart.
    static HttpConnector* heartList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* getCodeFriendRewardState(const std::string& loginKey,
                                                   HttpCallbackDelegate* target = nullptr,
                                                   SEL_HttpCallback handler = nullptr);
    // rewardId is required and not checked on this side.
    static HttpConnector* getCodeFriendReward(const std::string& loginKey, int rewardId,
                                              HttpCallbackDelegate* target = nullptr,
                                              SEL_HttpCallback handler = nullptr);
    static HttpConnector* questHelpList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // Adds one friend per call; for three friends the caller makes three calls, and so three
    // requests.
    static HttpConnector* addQuestHelpList(const std::string& loginKey, const std::string& friendCode,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    static HttpConnector* hellgateHelpList(const std::string& loginKey,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    // Takes the same arguments as addQuestHelpList, so swapping the two compiles without a warning
    // but changes the other list.
    static HttpConnector* addHellgateHelpList(const std::string& loginKey, const std::string& friendCode,
                                              HttpCallbackDelegate* target = nullptr,
                                              SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
