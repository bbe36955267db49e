#pragma once

#include <string>
#include <vector>

#include "data/PartySeatRequest.h"
#include "net/HttpCallbackDelegate.h"

class HttpConnector;

namespace HttpRequest {

// The party module: one seat changed, two swapped, all filled at once, or a party read back, for the
// quest party (4 seats), the hell-gate party (8) and the battle party (8). Seats count from 1; every
// body carries the request counter.
class Party {
  public:
    Party() = delete;

    static HttpConnector* getQuest(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* setQuest(const std::string& loginKey, int pos, const std::string& cardKey,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* removeQuest(const std::string& loginKey, int pos,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* swapQuest(const std::string& loginKey, int pos1, int pos2,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    // The keys in seat order.
    static HttpConnector* setQuestAll(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);

    static HttpConnector* getHellgate(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* setHellgate(const std::string& loginKey, int pos, const std::string& cardKey,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* removeHellgate(const std::string& loginKey, int pos,
                                         HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    static HttpConnector* swapHellgate(const std::string& loginKey, int pos1, int pos2,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* setHellgateAll(const std::string& loginKey,
                                         const std::vector<std::string>& cardKeys,
                                         HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);

    static HttpConnector* getBattle(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* setBattle(const std::string& loginKey, int pos, const std::string& cardKey,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* removeBattle(const std::string& loginKey, int pos,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* swapBattle(const std::string& loginKey, int pos1, int pos2,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* setBattleAll(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);

    // Makes the holdings' seat changes reach the server: each change sends its one call, and the
    // reply's error text goes back to the holdings, which take a refused change back. Start-up calls
    // it once the holdings exist (a holdings reset drops it).
    static void installSeatSender();
    // Sends one seat change; onReply runs after the party handler with the reply's error text.
    static HttpConnector* sendSeatChange(const KRV::PartySeatRequest& request, KRV::PartySeatReply onReply);
    // Seat changes still waiting for their reply.
    static std::size_t pendingSeatChanges();
    // Forgets every waiting seat change (tests).
    static void reset();
};

}  // namespace HttpRequest
