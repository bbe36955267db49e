#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The devil's castle: a run of floors entered with a ticket or for free.
class Devil {
  public:
    Devil() = delete;

    // mode: the castle's difficulty (0 to 2).
    static HttpConnector* firstAttack(const std::string& loginKey, int mode, bool freePlay,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    // seq: the run's id from the floor model.
    static HttpConnector* clear(const std::string& loginKey, int seq, int floor,
                                HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* fail(const std::string& loginKey, int seq, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    static HttpConnector* revive(const std::string& loginKey, int floor,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
