#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The daily attendance event: today's stamp, the card draw and the ticket offers.
class Attendance {
  public:
    Attendance() = delete;

    static HttpConnector* getAttendanceData(const std::string& loginKey,
                                            HttpCallbackDelegate* target = nullptr,
                                            SEL_HttpCallback handler = nullptr);
    static HttpConnector* selectItem(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    // option: the chosen ticket offer, counted from 1.
    static HttpConnector* useTicket(const std::string& loginKey, int option,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
