/*
 * Declares static request calls that share one shape: the login key first, then the values of that
 * call, then an optional callback pair, with an HttpConnector pointer as the result. The class
 * holds no state, so nothing here ties one call to the next, and a rank type or friend code is
 * passed in again each time. Several calls come in pairs that differ by one argument, so the
 * choice of function decides whether a medal target or a first rank goes along.
 */
#pragma once

#include <array>
#include <string>

#include "net/HttpCallbackDelegate.h"

// A forward declaration is enough because only pointers to the connector appear here; code that
// uses its members has to include its header.
class HttpConnector;

namespace HttpRequest {

// The player-against-player module. The current generation (lobby, pre-battle items, the battle
// against a server-chosen opponent, its result, rankings and ranking rewards) carries no request
// counter; the heart refill and the older generation (opponents by emblem target, a battle the
// server decides) do.
class Battle {
  public:
    // This is part of the parameter type of getBattleVersus, so changing it changes that
    // signature, and an array of another length does not compile.
    static constexpr int kItemSlots = 4;

    // No instance can be made; calls are written as Battle::getBattleMain(loginKey).
    Battle() = delete;

    // --- current generation ----------------------------------------------------------------------
    static HttpConnector* getBattleRail(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // Both callback arguments default to null, and since they are positional a handler can only be
    // given together with a target argument.
    static HttpConnector* getBattleMain(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // rankType is a plain int that the compiler cannot check, and the three ranking calls below
    // take it in the same position.
    static HttpConnector* getBattleReceiveReward(const std::string& loginKey, int rankType,
                                                 HttpCallbackDelegate* target = nullptr,
                                                 SEL_HttpCallback handler = nullptr);
    static HttpConnector* getBattleReady(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    // The key is an int here, while Card::setItem takes its item key as a string, so the two are
    // not interchangeable without conversion.
    static HttpConnector* getBattleBuyItem(const std::string& loginKey, int itemKey,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    // The battle items chosen for the four slots, each 0 or an item key.
    static HttpConnector* getBattleVersus(const std::string& loginKey,
                                          const std::array<int, kItemSlots>& itemKeys,
                                          HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    // win: 1 won, 2 lost.
    static HttpConnector* getBattleResult(const std::string& loginKey, int win,
                                          HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    // rankType and firstRank are neighbouring ints, so swapping them still compiles. For type 2
    // from rank 11 the arguments are 2, 11.
    static HttpConnector* getBattleTopRanking(const std::string& loginKey, int rankType, int firstRank,
                                              HttpCallbackDelegate* target = nullptr,
                                              SEL_HttpCallback handler = nullptr);
    // Takes the same arguments in the same order as getBattleTopRanking; only the function chosen
    // tells the two apart.
    static HttpConnector* getBattleMyRanking(const std::string& loginKey, int rankType, int firstRank,
                                             HttpCallbackDelegate* target = nullptr,
                                             SEL_HttpCallback handler = nullptr);
    // Has no firstRank, so the caller cannot pick where the returned ranking starts.
    static HttpConnector* getBattleResultRanking(const std::string& loginKey, int rankType,
                                                 HttpCallbackDelegate* target = nullptr,
                                                 SEL_HttpCallback handler = nullptr);
    // The daily id comes before the weekly id; both are ints, so a wrong order goes unnoticed by
    // the compiler.
    static HttpConnector* getBattleReward(const std::string& loginKey, int dailyTableId, int weeklyTableId,
                                          HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    // Refills the battle gauge with hearts.
    static HttpConnector* useHeart(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);

    // --- older generation ------------------------------------------------------------------------------
    static HttpConnector* getList(const std::string& loginKey, int targetMedal,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // The counterpart of getList for opponents without a medal target.
    static HttpConnector* getNormalList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // The login key and the friend code are both strings, so their order matters: the player's own
    // key first, the opponent's code second.
    static HttpConnector* getInfo(const std::string& loginKey, const std::string& friendCode, int targetMedal,
                                  HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // Pairs with normalBattle, which takes the same login key and friend code.
    static HttpConnector* getInfoNormal(const std::string& loginKey, const std::string& friendCode,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // Takes the same values as getInfo, so those used to look at an opponent can be passed on
    // unchanged.
    static HttpConnector* battle(const std::string& loginKey, const std::string& friendCode, int targetMedal,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    static HttpConnector* normalBattle(const std::string& loginKey, const std::string& friendCode,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
