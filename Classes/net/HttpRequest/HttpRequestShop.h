/*
 * Declares the shop requests as static calls of one shape: the login key comes first, then
 * whatever picks the product, then an optional target and handler for the reply. Where a call
 * takes an int type, one function covers several rows or ways to pay; where it doesn't, the
 * function's name alone fixes the product. The class has no fields, so no call leaves anything
 * here for the next one, and this header sets no order between them.
 */
#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

// Declared by name only, since the class appears here just as a returned pointer. Code that uses
// the connector it gets back must include the full definition itself.
class HttpConnector;

namespace HttpRequest {

// The older shop class: chests, packs, random boxes, envelopes, the match-card offer and currency
// buys. A "type" names the product's row on its price list, counted from 1.
// Every call counts itself with the request counter and returns its connector.
class Shop {
  public:
    // With the constructor deleted, creating a Shop fails at compile time, which keeps the class a
    // group of static functions without state per object.
    Shop() = delete;

    // Defaults fill in from the right, so getPrices(key) leaves target and handler null and
    // getPrices(key, target) leaves the handler null. A handler can't be passed without writing a
    // target before it.
    static HttpConnector* getPrices(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    // The type has no default, so the caller must choose a row each time. SRPack(key, 1) asks for
    // the first row.
    static HttpConnector* SRPack(const std::string& loginKey, int type,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // type 1 buys the offered card, 2 declines it.
    static HttpConnector* matchCard(const std::string& loginKey, int type, int cardId,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    // A menu index that starts at 0 needs 1 added before it is passed as type: index 2 becomes row
    // 3.
    static HttpConnector* gachapon(const std::string& loginKey, int type,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    // There is no row number here, so the second argument is the target. An int variable in that
    // place won't compile, but a literal 0 does, as a null target.
    static HttpConnector* crazyGold(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* crazyWine(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    // The type is a plain int, so the signature sets no upper limit; the length of the price list
    // does.
    static HttpConnector* devilTicket(const std::string& loginKey, int type,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* mixStone(const std::string& loginKey, int type,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    // Stamina::hellWine has the same name but takes no type. This one needs the price row, so the
    // two calls can't be exchanged by changing the class name alone.
    static HttpConnector* hellWine(const std::string& loginKey, int type,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* battleCoin(const std::string& loginKey, int type,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    // Also differs from Stamina::battleWine by the price row, which must stand before the target.
    static HttpConnector* battleWine(const std::string& loginKey, int type,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* goodDealPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* rankingEnvelope(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    static HttpConnector* hellgateEnvelope(const std::string& loginKey,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    // Paid with gems.
    static HttpConnector* superRandomboxGem(const std::string& loginKey,
                                            HttpCallbackDelegate* target = nullptr,
                                            SEL_HttpCallback handler = nullptr);
    // Opened with a key.
    static HttpConnector* superRandombox(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    // thiefPack, archerPack, magePack and warriorPack have one signature, so a caller can choose
    // among them at run time through a function pointer. Default arguments don't apply through
    // such a pointer: target and handler must then be written out.
    static HttpConnector* thiefPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* archerPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* magePack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* warriorPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* emeraldPack1(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    // The number is part of the name and not an argument. Calling platinumPack1 in its place
    // compiles just as well, so the compiler can't catch a mix-up.
    static HttpConnector* platinumPack4(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* platinumPack1(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // Has its own function where premiumChest1 tells its ways to pay apart by type, so no payment
    // number is passed here.
    static HttpConnector* platinumPack1Ticket(const std::string& loginKey,
                                              HttpCallbackDelegate* target = nullptr,
                                              SEL_HttpCallback handler = nullptr);
    static HttpConnector* specialPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* cardPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    static HttpConnector* startPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* randomBox(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    // The free daily pull.
    static HttpConnector* dailySurprise(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // Unlike the calls just before and after it, this one needs a price row ahead of the target.
    static HttpConnector* equipPack(const std::string& loginKey, int type,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* newCardPack5(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* newCardPack1(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    // Takes no type, so the choice between gold and hearts that normalChest1 offers can't be made
    // through this call.
    static HttpConnector* normalChest11(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // type 1 pays with gold, 2 with hearts.
    static HttpConnector* normalChest1(const std::string& loginKey, int type,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    // type 1 pays with gems, 2 with a gold ticket.
    static HttpConnector* premiumChest1(const std::string& loginKey, int type,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // As with premiumChest41, the signature leaves no room for the gems or gold ticket choice of
    // premiumChest1.
    static HttpConnector* premiumChest10(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    static HttpConnector* premiumChest41(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    static HttpConnector* friendcardChest(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    // Here type is a price row again, not a way to pay as in the two single chests above.
    static HttpConnector* medalBox(const std::string& loginKey, int type,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    // The type picks a row and is not an amount: gold(key, 2) asks for the second row, not for two
    // pieces of gold.
    static HttpConnector* gold(const std::string& loginKey, int type, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    // Stamina::wine shares the name but has no type; the row number here says which offer is
    // bought.
    static HttpConnector* wine(const std::string& loginKey, int type, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    static HttpConnector* itemChest(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    // cardChest5, cardChestByMoney and cardChest take identical arguments, so the name is all that
    // separates them. Check it when copying one call into another.
    static HttpConnector* cardChest5(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* cardChestByMoney(const std::string& loginKey,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    static HttpConnector* cardChest(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
