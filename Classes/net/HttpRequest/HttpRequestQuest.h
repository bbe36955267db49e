#pragma once

#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The quest module: the stages of the two worlds, with a boss stage every sixth quest. Every call takes
// the world first and the quest id second, and sends the quest id first.
class Quest {
  public:
    Quest() = delete;

    static HttpConnector* attack(const std::string& loginKey, int world, int questId,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // One numbered friend-code member per entry of friendCodes, in list order (an empty code is still
    // sent; an empty list sends none).
    static HttpConnector* attackBoss(const std::string& loginKey, int world, int questId,
                                     const std::vector<std::string>& friendCodes,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* clear(const std::string& loginKey, int world, int questId,
                                HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* fail(const std::string& loginKey, int world, int questId,
                               HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* continueQuest(const std::string& loginKey, int world, int questId,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* getItem(const std::string& loginKey, int world, int questId, int sceneIndex,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
