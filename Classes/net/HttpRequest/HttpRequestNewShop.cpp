/*
 * Builds the "shop" module's requests, from price lists and purchases to packs and gem orders.
 * Each method starts a builder with keyedCall, adds its parameters, applies counter() and ends in
 * send(), which takes a label, a DefaultCallBack method and the caller's target and handler. The
 * methods keep no state and check no argument, so rows, prices and balances have to be judged
 * elsewhere. As the bodies are nearly alike, the action string, label and callback are what tell
 * them apart and must be changed together.
 */
#include "net/HttpRequest/HttpRequestNewShop.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

// The type picks a screen here, not a product row, yet it travels under the same wlqdprkwk_type
// name as the rows in the purchases below.
HttpConnector* ShopNew::getPrices(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_getprices", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::getPrices", &DefaultCallBack::shopGetPrices, target, handler);
}

// The pattern for a purchase by row: the request names the row but no price or amount. For
// example, wine(key, 3) sends the action shop_wine with wlqdprkwk_type 3, the third row, as rows
// count from 1.
HttpConnector* ShopNew::wine(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_wine", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::wine", &DefaultCallBack::shopWine, target, handler);
}

HttpConnector* ShopNew::battleWine(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    // The action is in mixed case, unlike the lower-case mission and party actions; it is plain
    // text, so the compiler can't catch a wrong letter.
    return keyedCall("shop", "shop_battleWine", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::battleWine", &DefaultCallBack::shopBattleWine, target, handler);
}

HttpConnector* ShopNew::hellWine(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    // The action chooses the product and the type chooses the row within it, so type 2 here and
    // type 2 in battleWine name different goods.
    return keyedCall("shop", "shop_hellWine", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::hellWine", &DefaultCallBack::shopHellWine, target, handler);
}

HttpConnector* ShopNew::buyGem(const std::string& loginKey, int type, const std::string& orderId,
                               const std::string& receipt, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    // The order id and receipt are passed on exactly as the caller gives them, even when empty.
    // Since an order id is granted once, a repeat after a lost reply must carry the same id, not a
    // fresh one. Their parameter names have no prefix, unlike that of the type.
    return keyedCall("shop", "shop_buyGem", loginKey)
        .integer("wlqdprkwk_type", type)
        .text("orderId", orderId)
        .text("receipt", receipt)
        .counter()
        .send("HttpRequest::ShopNew::buyGem", &DefaultCallBack::shopBuyGem, target, handler);
}

HttpConnector* ShopNew::specialWinePack(const std::string& loginKey, HttpCallbackDelegate* target,
                                        SEL_HttpCallback handler) {
    // No type is added, because the pack is a single product that the action names completely.
    return keyedCall("shop", "shop_specialWinePack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::specialWinePack", &DefaultCallBack::shopSpecialWinePack, target,
              handler);
}

HttpConnector* ShopNew::gold(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    // The type is a row and not a sum: gold(key, 2) asks for row 2, whatever amount of gold that
    // row holds.
    return keyedCall("shop", "shop_gold", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::gold", &DefaultCallBack::shopGold, target, handler);
}

HttpConnector* ShopNew::devilTicket(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    // A type of 0 or below is sent unchanged; the caller must keep to the rows that the price list
    // offers.
    return keyedCall("shop", "shop_devilTicket", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::devilTicket", &DefaultCallBack::shopDevilTicket, target, handler);
}

HttpConnector* ShopNew::battleCoin(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    // The callback is shopBattleCoin, one word away from shopBattleWine. Both fit the same
    // argument of send(), so a mix-up would still compile and hand the reply to the wrong method.
    return keyedCall("shop", "shop_battleCoin", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::battleCoin", &DefaultCallBack::shopBattleCoin, target, handler);
}

HttpConnector* ShopNew::ramp(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    // The wire action and the callback say gachapon while the method and its label say ramp.
    // Search for both words when tracing this purchase.
    return keyedCall("shop", "shop_gachapon", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::ramp", &DefaultCallBack::shopGachapon, target, handler);
}

HttpConnector* ShopNew::specialEtcPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                       SEL_HttpCallback handler) {
    // Fixed like specialWinePack, with its own action and callback; the login key is the one value
    // that the caller supplies for the request.
    return keyedCall("shop", "shop_specialEtcPack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::specialEtcPack", &DefaultCallBack::shopSpecialEtcPack, target, handler);
}

HttpConnector* ShopNew::silverCardPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                       SEL_HttpCallback handler) {
    // The free daily pull uses this same path: silverCardPack(key, 5) differs from a paid pull
    // just in the number sent. Nothing here checks whether today's pull is already used.
    return keyedCall("shop", "shop_silverCardPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::silverCardPack", &DefaultCallBack::shopSilverCardPack, target, handler);
}

HttpConnector* ShopNew::goldCardPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    // Type 5 gets no special meaning in this method; it goes out as an ordinary number, as any
    // other type does.
    return keyedCall("shop", "shop_goldCardPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::goldCardPack", &DefaultCallBack::shopGoldCardPack, target, handler);
}

HttpConnector* ShopNew::platinumCardPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_platinumCardPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::platinumCardPack", &DefaultCallBack::shopPlatinumCardPack, target,
              handler);
}

HttpConnector* ShopNew::silverItemPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                       SEL_HttpCallback handler) {
    // Card and item packs of one grade have separate actions and callbacks, so the silver item
    // pack shares no row numbers with the silver card pack.
    return keyedCall("shop", "shop_silverItemPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::silverItemPack", &DefaultCallBack::shopSilverItemPack, target, handler);
}

HttpConnector* ShopNew::goldItemPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_goldItemPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::goldItemPack", &DefaultCallBack::shopGoldItemPack, target, handler);
}

HttpConnector* ShopNew::platinumItemPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    // The last of the three item grades. A further grade would need its own action and callback,
    // since the grade is part of the action and not a parameter.
    return keyedCall("shop", "shop_platinumItemPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::platinumItemPack", &DefaultCallBack::shopPlatinumItemPack, target,
              handler);
}

HttpConnector* ShopNew::SRCardPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    // The action and callback leave out the word Card, while the label keeps it. A search for
    // SRCardPack therefore misses the name used on the wire.
    return keyedCall("shop", "shop_SRPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::SRCardPack", &DefaultCallBack::shopSRPack, target, handler);
}

HttpConnector* ShopNew::URCardPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    // Shortened in the same way as SRCardPack: shop_URPack is sent, and the reply is paired with
    // shopURPack.
    return keyedCall("shop", "shop_URPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::ShopNew::URCardPack", &DefaultCallBack::shopURPack, target, handler);
}

HttpConnector* ShopNew::favoriteCardPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    // The request doesn't say which card is the favourite, so that choice can't be made or changed
    // through this call.
    return keyedCall("shop", "shop_favoriteCardPack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::favoriteCardPack", &DefaultCallBack::shopFavoriteCardPack, target,
              handler);
}

HttpConnector* ShopNew::favoriteItemPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    // Differs from favoriteCardPack in action and callback; it likewise carries no item id.
    return keyedCall("shop", "shop_favoriteItemPack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::favoriteItemPack", &DefaultCallBack::shopFavoriteItemPack, target,
              handler);
}

HttpConnector* ShopNew::warriorPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    // The four class packs are separate actions instead of one action with a type, so each has its
    // own callback and takes no row.
    return keyedCall("shop", "shop_warriorPack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::warriorPack", &DefaultCallBack::shopWarriorPack, target, handler);
}

HttpConnector* ShopNew::archerPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_archerPack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::archerPack", &DefaultCallBack::shopArcherPack, target, handler);
}

HttpConnector* ShopNew::thiefPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_thiefPack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::thiefPack", &DefaultCallBack::shopThiefPack, target, handler);
}

HttpConnector* ShopNew::magePack(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    // Adding a pack for another class means a new method like this one, along with a matching
    // action and DefaultCallBack method.
    return keyedCall("shop", "shop_magePack", loginKey)
        .counter()
        .send("HttpRequest::ShopNew::magePack", &DefaultCallBack::shopMagePack, target, handler);
}

}  // namespace HttpRequest
