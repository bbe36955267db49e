#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The hell-gate raid module: the raid bosses found by the player and friends, their reward tables,
// the attacks and the per-turn damage report. Every body carries the request counter.
class Raid {
  public:
    Raid() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    static HttpConnector* getRewardList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // A newly revealed boss that has no raid key yet.
    static HttpConnector* firstAttack(const std::string& loginKey, int bossId, int level,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* attack(const std::string& loginKey, const std::string& raidKey,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // lastSeq: the newest damage entry already known, so the reply brings only newer ones.
    static HttpConnector* turnOver(const std::string& loginKey, const std::string& raidKey, int damage,
                                   int lastSeq, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* firstAttackEnd(const std::string& loginKey, const std::string& raidKey,
                                         HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    // Refills the hell gauge with hearts.
    static HttpConnector* useHeart(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* getResultList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
