/*
 * Offers the shop requests as static calls that take a login key, usually a row, and an optional
 * target and handler for the reply. A caller normally asks for the prices first, shows the rows,
 * and then passes the chosen row's number to the purchase call of that product. Packs sold as one
 * fixed product take no row, and gem orders add the store's proof of payment. No state is kept
 * between the calls, so the caller has to remember which row belongs to which product.
 */
#pragma once

#include <string>

#include "net/HttpCallbackDelegate.h"

// A forward declaration is enough because the calls return a pointer; code that uses the connector
// itself must include its header.
class HttpConnector;

namespace HttpRequest {

// The newer shop class, which sells by price row: the price list, the consumables, gold and the card
// and equipment packs. A "type" is the 1-based row of the product's "table".
// Every call counts itself with the request counter and returns its connector.
class ShopNew {
  public:
    // There is nothing to construct: the calls are static and reached through the class name.
    ShopNew() = delete;

    // type 1 for the shop, 2 for the summon screen.
    static HttpConnector* getPrices(const std::string& loginKey, int type,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    // The target and handler belong together, since the handler is a method to be run on the
    // target. Left out, both are null, and the request goes out with just its DefaultCallBack
    // method.
    static HttpConnector* wine(const std::string& loginKey, int type, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    // Rows are counted per product, so a row number read from the wine table must not be used
    // here.
    static HttpConnector* battleWine(const std::string& loginKey, int type,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* hellWine(const std::string& loginKey, int type,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    // Takes no type, as there is one such pack and no row to choose.
    static HttpConnector* specialWinePack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                          SEL_HttpCallback handler = nullptr);
    // The type comes before the target, so it can't be left out; the compiler rejects a call
    // without a row.
    static HttpConnector* gold(const std::string& loginKey, int type, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    // The row isn't checked on the way out: pass 1 for the first row, never a zero-based list
    // index.
    static HttpConnector* devilTicket(const std::string& loginKey, int type,
                                      HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    // For a zero-based list index i, pass i + 1: the entry at index 0 is type 1.
    static HttpConnector* battleCoin(const std::string& loginKey, int type,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    // Sent as shop_gachapon, which is the name to look for in traffic or in DefaultCallBack.
    static HttpConnector* ramp(const std::string& loginKey, int type, HttpCallbackDelegate* target = nullptr,
                               SEL_HttpCallback handler = nullptr);
    // A store order for gem package `type`: the store's order id and its receipt, for the server to
    // verify; the server grants each order id once.
    static HttpConnector* buyGem(const std::string& loginKey, int type, const std::string& orderId,
                                 const std::string& receipt, HttpCallbackDelegate* target = nullptr,
                                 SEL_HttpCallback handler = nullptr);
    // Like specialWinePack, a fixed product without a row.
    static HttpConnector* specialEtcPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    // type 5 is the free daily pull.
    static HttpConnector* silverCardPack(const std::string& loginKey, int type,
                                         HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    // The free-pull number of the silver pack isn't documented for this one; treat the type as a
    // plain row.
    static HttpConnector* goldCardPack(const std::string& loginKey, int type,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* platinumCardPack(const std::string& loginKey, int type,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    // The item packs mirror the three card grades but are products of their own, with their own
    // rows.
    static HttpConnector* silverItemPack(const std::string& loginKey, int type,
                                         HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);
    static HttpConnector* goldItemPack(const std::string& loginKey, int type,
                                       HttpCallbackDelegate* target = nullptr,
                                       SEL_HttpCallback handler = nullptr);
    static HttpConnector* platinumItemPack(const std::string& loginKey, int type,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    // Sent as shop_SRPack, without the word Card.
    static HttpConnector* SRCardPack(const std::string& loginKey, int type,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* URCardPack(const std::string& loginKey, int type,
                                     HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    // The favourite packs take no card or item id, so a screen can't pass a choice along with the
    // purchase.
    static HttpConnector* favoriteCardPack(const std::string& loginKey,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    static HttpConnector* favoriteItemPack(const std::string& loginKey,
                                           HttpCallbackDelegate* target = nullptr,
                                           SEL_HttpCallback handler = nullptr);
    // One call per character class; the caller picks the method, not a class number.
    static HttpConnector* warriorPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* archerPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                     SEL_HttpCallback handler = nullptr);
    static HttpConnector* thiefPack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* magePack(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
};

}  // namespace HttpRequest
