/*
 * Builds and sends the shop requests. Each method opens a keyed request in the shop module, adds a
 * type or card id where the action needs one, then the counter, and ends with send(), which gets a
 * call name and a DefaultCallBack handler. Some methods are thin variants of one action told apart
 * by a fixed type, and some different actions share one reply handler, so neither the action nor
 * the handler alone identifies the method. The call name does: it is different for each method. No
 * price, balance or type is checked here.
 */
#include "net/HttpRequest/HttpRequestShop.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

// The type is fixed at 2 and not offered to the caller, so each price request has the same body
// apart from login key and counter.
HttpConnector* Shop::getPrices(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_getprices", loginKey)
        .integer("wlqdprkwk_type", 2)
        .counter()
        .send("HttpRequest::Shop::getPrices", &DefaultCallBack::shopGetPrices, target, handler);
}

// The capitals in shop_SRPack are part of the action string. Spelling varies from one action to
// the next, so an action can't be worked out from its method name.
HttpConnector* Shop::SRPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_SRPack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::SRPack", &DefaultCallBack::shopSRPack, target, handler);
}

// The one shop call with two members of its own: type first, then card id. Type 1 with card 305 is
// sent as type 1, cardId 305; both are ints, so the compiler won't catch a swap.
HttpConnector* Shop::matchCard(const std::string& loginKey, int type, int cardId,
                               HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_matchCard", loginKey)
        .integer("wlqdprkwk_type", type)
        .integer("wlqdprkwk_cardId", cardId)
        .counter()
        .send("HttpRequest::Shop::matchCard", &DefaultCallBack::shopMatchCard, target, handler);
}

// The type is forwarded without a range check, as in the other shop calls that take one, so the
// caller must pass a value the server knows for this action.
HttpConnector* Shop::gachapon(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_gachapon", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::gachapon", &DefaultCallBack::shopGachapon, target, handler);
}

// Has its own action and sends no type, but its reply goes through shopGold, the handler that gold
// uses too. Changes to that handler must suit both.
HttpConnector* Shop::crazyGold(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_crazyGold", loginKey)
        .counter()
        .send("HttpRequest::Shop::crazyGold", &DefaultCallBack::shopGold, target, handler);
}

// Paired with wine in the same way: a separate action without a type, and the shared shopWine
// handler.
HttpConnector* Shop::crazyWine(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_crazyWine", loginKey)
        .counter()
        .send("HttpRequest::Shop::crazyWine", &DefaultCallBack::shopWine, target, handler);
}

// The action is spelled in mixed case, shop_devilTicket, and the type chooses the variant within
// it.
HttpConnector* Shop::devilTicket(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_devilTicket", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::devilTicket", &DefaultCallBack::shopDevilTicket, target, handler);
}

// Here the action is all lower case, shop_mixstone, although the method and the handler use a
// capital S.
HttpConnector* Shop::mixStone(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_mixstone", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::mixStone", &DefaultCallBack::shopMixStone, target, handler);
}

// Not a variant of wine: it has its own action and its own handler, and shares only the type
// member with it.
HttpConnector* Shop::hellWine(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_hellWine", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::hellWine", &DefaultCallBack::shopHellWine, target, handler);
}

// Same body shape as battleWine; the action decides which of the two is bought, so equal type
// values in the two calls are unrelated.
HttpConnector* Shop::battleCoin(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_battleCoin", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::battleCoin", &DefaultCallBack::shopBattleCoin, target, handler);
}

HttpConnector* Shop::battleWine(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_battleWine", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::battleWine", &DefaultCallBack::shopBattleWine, target, handler);
}

// Sends no type, so the action by itself names the purchase. The pack and envelope calls written
// this way can't be given a variant without adding a member to the body.
HttpConnector* Shop::goodDealPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_goodDealPack", loginKey)
        .counter()
        .send("HttpRequest::Shop::goodDealPack", &DefaultCallBack::shopGoodDealPack, target, handler);
}

HttpConnector* Shop::rankingEnvelope(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_rankingEnvelope", loginKey)
        .counter()
        .send("HttpRequest::Shop::rankingEnvelope", &DefaultCallBack::shopRankingEnvelope, target, handler);
}

// Its body is the same as that of rankingEnvelope; the action and the handler are what separate
// the two envelopes.
HttpConnector* Shop::hellgateEnvelope(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_hellgateEnvelope", loginKey)
        .counter()
        .send("HttpRequest::Shop::hellgateEnvelope", &DefaultCallBack::shopHellgateEnvelope, target, handler);
}

// Shares the action shop_superRandombox with the method below and is told apart by type 1.
// Changing that number would turn this call into another purchase.
HttpConnector* Shop::superRandomboxGem(const std::string& loginKey, HttpCallbackDelegate* target,
                                       SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_superRandombox", loginKey)
        .integer("wlqdprkwk_type", 1)
        .counter()
        .send("HttpRequest::Shop::superRandomboxGem", &DefaultCallBack::shopSuperRandomBox, target, handler);
}

// The type 2 side of the same action. Both replies reach shopSuperRandomBox, and the body sent
// there differs from the other method's only in this number.
HttpConnector* Shop::superRandombox(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_superRandombox", loginKey)
        .integer("wlqdprkwk_type", 2)
        .counter()
        .send("HttpRequest::Shop::superRandombox", &DefaultCallBack::shopSuperRandomBox, target, handler);
}

// The thief, archer, mage and warrior packs each have an action and a handler of their own rather
// than one action with a class type, so a change to one leaves the others as they are.
HttpConnector* Shop::thiefPack(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_thiefPack", loginKey)
        .counter()
        .send("HttpRequest::Shop::thiefPack", &DefaultCallBack::shopThiefPack, target, handler);
}

HttpConnector* Shop::archerPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_archerPack", loginKey)
        .counter()
        .send("HttpRequest::Shop::archerPack", &DefaultCallBack::shopArcherPack, target, handler);
}

HttpConnector* Shop::magePack(const std::string& loginKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_magePack", loginKey)
        .counter()
        .send("HttpRequest::Shop::magePack", &DefaultCallBack::shopMagePack, target, handler);
}

HttpConnector* Shop::warriorPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_warriorPack", loginKey)
        .counter()
        .send("HttpRequest::Shop::warriorPack", &DefaultCallBack::shopWarriorPack, target, handler);
}

// The 1 belongs to the action name, shop_emeraldPack1, and isn't sent as a type.
HttpConnector* Shop::emeraldPack1(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_emeraldPack1", loginKey)
        .counter()
        .send("HttpRequest::Shop::emeraldPack1", &DefaultCallBack::shopEmeraldPack1, target, handler);
}

// Unlike platinumPack1 it sends no type, and it has a separate action and handler, so the two
// aren't one call with different amounts.
HttpConnector* Shop::platinumPack4(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_platinumpack4", loginKey)
        .counter()
        .send("HttpRequest::Shop::platinumPack4", &DefaultCallBack::shopPlatinumPack4, target, handler);
}

// Type 1 of shop_platinumpack1; the ticket method below sends the same action with type 2. The
// number is the only thing in the body that separates the two.
HttpConnector* Shop::platinumPack1(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_platinumpack1", loginKey)
        .integer("wlqdprkwk_type", 1)
        .counter()
        .send("HttpRequest::Shop::platinumPack1", &DefaultCallBack::shopPlatinumPack1, target, handler);
}

// Reuses the action and the shopPlatinumPack1 handler with type 2, so a reply format change for
// one form touches the other as well.
HttpConnector* Shop::platinumPack1Ticket(const std::string& loginKey, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_platinumpack1", loginKey)
        .integer("wlqdprkwk_type", 2)
        .counter()
        .send("HttpRequest::Shop::platinumPack1Ticket", &DefaultCallBack::shopPlatinumPack1, target, handler);
}

HttpConnector* Shop::specialPack(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_specialpack", loginKey)
        .counter()
        .send("HttpRequest::Shop::specialPack", &DefaultCallBack::shopSpecialPack, target, handler);
}

HttpConnector* Shop::cardPack(const std::string& loginKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_cardpack", loginKey)
        .counter()
        .send("HttpRequest::Shop::cardPack", &DefaultCallBack::shopCardPack, target, handler);
}

// The action is shop_startpackage, longer than the method name suggests; a search for the method's
// name won't find the string.
HttpConnector* Shop::startPack(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_startpackage", loginKey)
        .counter()
        .send("HttpRequest::Shop::startPack", &DefaultCallBack::shopStartPack, target, handler);
}

// Separate from superRandombox: it has another action, no type, and the shopRandomBox handler.
HttpConnector* Shop::randomBox(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_randombox", loginKey)
        .counter()
        .send("HttpRequest::Shop::randomBox", &DefaultCallBack::shopRandomBox, target, handler);
}

// A fixed case of normalChest1: the action is shop_normalchest with type 3, and the reply goes to
// shopNormalChest1. Calling normalChest1 with type 3 sends the same members; only the call name
// differs.
HttpConnector* Shop::dailySurprise(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_normalchest", loginKey)
        .integer("wlqdprkwk_type", 3)
        .counter()
        .send("HttpRequest::Shop::dailySurprise", &DefaultCallBack::shopNormalChest1, target, handler);
}

// The action says itempack while the method and the handler say equip, so keep the string when
// renaming either of them.
HttpConnector* Shop::equipPack(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_itempack", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::equipPack", &DefaultCallBack::shopEquipPack, target, handler);
}

// The 5 and the 1 of the two new card packs are part of their actions. Each has its own handler,
// so neither count is passed as a number.
HttpConnector* Shop::newCardPack5(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_newcardpack5", loginKey)
        .counter()
        .send("HttpRequest::Shop::newCardPack5", &DefaultCallBack::shopNewCardPack5, target, handler);
}

HttpConnector* Shop::newCardPack1(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_newcardpack1", loginKey)
        .counter()
        .send("HttpRequest::Shop::newCardPack1", &DefaultCallBack::shopNewCardPack1, target, handler);
}

// Uses a different action from normalChest1 and sends no type, yet shares its shopNormalChest1
// handler, which therefore receives replies from three methods here.
HttpConnector* Shop::normalChest11(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_normalchest11", loginKey)
        .counter()
        .send("HttpRequest::Shop::normalChest11", &DefaultCallBack::shopNormalChest1, target, handler);
}

// The general form behind dailySurprise. Type 3 is the value that method uses, so passing 3 here
// makes the same request.
HttpConnector* Shop::normalChest1(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_normalchest", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::normalChest1", &DefaultCallBack::shopNormalChest1, target, handler);
}

// Only the single premium chest takes a type; the 10 and 41 versions leave it out and use their
// own actions and handlers.
HttpConnector* Shop::premiumChest1(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_premiumchest1", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::premiumChest1", &DefaultCallBack::shopPremiumChest1, target, handler);
}

HttpConnector* Shop::premiumChest10(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_premiumchest10", loginKey)
        .counter()
        .send("HttpRequest::Shop::premiumChest10", &DefaultCallBack::shopPremiumChest10, target, handler);
}

HttpConnector* Shop::premiumChest41(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_premiumchest41", loginKey)
        .counter()
        .send("HttpRequest::Shop::premiumChest41", &DefaultCallBack::shopPremiumChest41, target, handler);
}

// The action writes friendcardchest in lower case, while the handler is spelled
// shopFriendCardChest; the two names are independent.
HttpConnector* Shop::friendcardChest(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_friendcardchest", loginKey)
        .counter()
        .send("HttpRequest::Shop::friendcardChest", &DefaultCallBack::shopFriendCardChest, target, handler);
}

// Type picks the box and goes before the counter, like the other typed purchases.
HttpConnector* Shop::medalBox(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_medalbox", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::medalBox", &DefaultCallBack::shopMedalBox, target, handler);
}

// The typed counterpart of crazyGold. Since both replies arrive in shopGold, the handler can't
// rely on a type having been sent.
HttpConnector* Shop::gold(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                          SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_gold", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::gold", &DefaultCallBack::shopGold, target, handler);
}

// Same arrangement as gold: the type is sent here but not by crazyWine, and both end in shopWine.
HttpConnector* Shop::wine(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                          SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_wine", loginKey)
        .integer("wlqdprkwk_type", type)
        .counter()
        .send("HttpRequest::Shop::wine", &DefaultCallBack::shopWine, target, handler);
}

HttpConnector* Shop::itemChest(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_itemchest", loginKey)
        .counter()
        .send("HttpRequest::Shop::itemChest", &DefaultCallBack::shopItemChest, target, handler);
}

HttpConnector* Shop::cardChest5(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_cardchest5", loginKey)
        .counter()
        .send("HttpRequest::Shop::cardChest5", &DefaultCallBack::shopCardChest5, target, handler);
}

// Paying by money is expressed through a separate action and handler, not through a type on
// shop_cardchest.
HttpConnector* Shop::cardChestByMoney(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_cardchestbymoney", loginKey)
        .counter()
        .send("HttpRequest::Shop::cardChestByMoney", &DefaultCallBack::shopCardChestByMoney, target, handler);
}

// The three card chest calls send identical members, so a mistaken action string would still form
// a valid request, but for another chest.
HttpConnector* Shop::cardChest(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("shop", "shop_cardchest", loginKey)
        .counter()
        .send("HttpRequest::Shop::cardChest", &DefaultCallBack::shopCardChest, target, handler);
}

}  // namespace HttpRequest
