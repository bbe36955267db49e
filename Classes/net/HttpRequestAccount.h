#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The account module of the API: address, account creation, log-in and log-out, the player's data,
// push settings and the social-network account links. Every call returns its connector, which the
// pipeline owns; a caller keeps it only to cancel its own receiver.
class Account {
  public:
    // One account call as it was made (tests read these).
    struct SentCall {
        std::string path;
        std::string key;  // the account key or login key it carried; empty for calls without one
        HttpCallbackDelegate* receiver = nullptr;
    };

    Account() = delete;

    // The text is not sent.
    static HttpConnector* getAddr(const std::string& unused, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* add(const std::string& nickName, HttpCallbackDelegate* target = nullptr,
                              SEL_HttpCallback handler = nullptr);
    // Sends the game's language with the account key.
    static HttpConnector* login(const std::string& accountKey, HttpCallbackDelegate* target = nullptr,
                                SEL_HttpCallback handler = nullptr);
    static HttpConnector* logout(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
    static HttpConnector* getinfo(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // Stamps the account's request time, from which the reply's round trip is measured.
    static HttpConnector* getUserInfos(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    // Sends the device identifier with the token (empty when the host has none).
    static HttpConnector* setPushToken(const std::string& loginKey, int type, const std::string& token,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* setPushEmblem(const std::string& loginKey, bool on,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* setPushTrade(const std::string& loginKey, bool on,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* getUserKeyByFacebookId(const std::string& facebookId,
                                                 HttpCallbackDelegate* target = nullptr,
                                                 SEL_HttpCallback handler = nullptr);
    static HttpConnector* leaveGame(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* setEmail(const std::string& loginKey, const std::string& email,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* checkFacebookEventCleared(const std::string& loginKey, int eventId,
                                                    HttpCallbackDelegate* target = nullptr,
                                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* facebookEvent(const std::string& loginKey, int eventId,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* setFacebookId(const std::string& loginKey, const std::string& facebookId,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* getUserInfoByCode(const std::string& loginKey, const std::string& code,
                                            HttpCallbackDelegate* target = nullptr,
                                            SEL_HttpCallback handler = nullptr);

    // The most recent account calls, oldest first (at most kSentCallsKept).
    static constexpr std::size_t kSentCallsKept = 64;
    static const std::vector<SentCall>& sentCalls();
    static void reset();
};

}  // namespace HttpRequest
