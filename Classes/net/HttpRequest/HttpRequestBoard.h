#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The message board (mail): pages of messages, the unread count, reading a message (which takes its
// present) and the notices.
class Board {
  public:
    Board() = delete;

    // page: 0 for the first page, else the "msgId" of the last message held.
    static HttpConnector* getList(const std::string& loginKey, int page,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* getNewCount(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* setRead(const std::string& loginKey, int messageId,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* setReadAll(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    // language: the option screen's language + 1.
    static HttpConnector* getNotices(const std::string& loginKey, int language,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
