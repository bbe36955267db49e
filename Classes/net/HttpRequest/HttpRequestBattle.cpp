/*
 * Builds the battle calls, in two groups that share battleCall as their start. The first group,
 * down to getBattleReward, uses the battlenew actions and mostly sends through sendToLobbyModel to
 * a single reply method, while getBattleRail and getBattleMain name their own. The second group,
 * from useHeart on, adds counter() and gives each call a separate DefaultCallBack method. In both,
 * the caller's target and handler are passed on to send() unchanged.
 */
#include "net/HttpRequest/HttpRequestBattle.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Fixes the "battle" argument for the calls below. The builder is returned by value, so each
// caller adds fields to its own copy and no state is carried from one request to the next.
RequestBuilder battleCall(const std::string& action, const std::string& loginKey) {
    const RequestBuilder call = keyedCall("battle", action, loginKey);
    return call;
}

// Every current-generation reply but the rails goes to the one lobby handler.
HttpConnector* sendToLobbyModel(const RequestBuilder& call, const char* name, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    // The shared handler gets just the error text and the data, as SEL_HttpCallback defines, so
    // nothing in its arguments says which request is being answered. The const reference accepts
    // both a chained temporary, which lives until this call has returned, and the named builder of
    // getBattleVersus.
    return call.send(name, &DefaultCallBack::battleModelResult, target, handler);
}

}  // namespace

HttpConnector* Battle::getBattleRail(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    // The action is spelled with a small n here and as battleNew in the calls that follow. These
    // strings are sent as written, so they should not be unified on this side alone.
    return battleCall("battlenew_getBattleRail", loginKey)
        .send("HttpRequest::Battle::getBattleRail", &DefaultCallBack::battleGetRailList, target, handler);
}

HttpConnector* Battle::getBattleMain(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    // The reply goes to battleMainResult instead of the shared lobby handler, hence the direct
    // send().
    return battleCall("battleNew_getBattleInfo", loginKey)
        .send("HttpRequest::Battle::getBattleMain", &DefaultCallBack::battleMainResult, target, handler);
}

HttpConnector* Battle::getBattleReceiveReward(const std::string& loginKey, int rankType,
                                              HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return sendToLobbyModel(battleCall("battleNew_getMyReward", loginKey).integer("rankType", rankType),
                            "HttpRequest::Battle::getBattleReceiveReward", target, handler);
}

HttpConnector* Battle::getBattleReady(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return sendToLobbyModel(battleCall("battleNew_readyBattle", loginKey),
                            "HttpRequest::Battle::getBattleReady", target, handler);
}

HttpConnector* Battle::getBattleBuyItem(const std::string& loginKey, int itemKey,
                                        HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The item travels under the bare field name "key", separate from the login key that
    // battleCall already took.
    return sendToLobbyModel(battleCall("battleNew_buyBattleItem", loginKey).integer("key", itemKey),
                            "HttpRequest::Battle::getBattleBuyItem", target, handler);
}

HttpConnector* Battle::getBattleVersus(const std::string& loginKey,
                                       const std::array<int, kItemSlots>& itemKeys,
                                       HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // A named builder is needed because the fields are added in a loop. The result of integer() is
    // dropped there, so the loop relies on integer() changing this object itself.
    RequestBuilder call = battleCall("battleNew_attack", loginKey);
    // Field names count from 1 while the array counts from 0: slot 0 is sent as "bi1", slot 1 as
    // "bi2", up to "bi" followed by kItemSlots. Each slot is sent whatever its value, so the
    // request has the same fields however many items were chosen.
    for (int slot = 0; slot < kItemSlots; ++slot) {
        call.integer("bi" + std::to_string(slot + 1), itemKeys[static_cast<std::size_t>(slot)]);
    }
    return sendToLobbyModel(call, "HttpRequest::Battle::getBattleVersus", target, handler);
}

HttpConnector* Battle::getBattleResult(const std::string& loginKey, int win, HttpCallbackDelegate* target,
                                       SEL_HttpCallback handler) {
    return sendToLobbyModel(battleCall("battleNew_attackEnd", loginKey).integer("win", win),
                            "HttpRequest::Battle::getBattleResult", target, handler);
}

HttpConnector* Battle::getBattleTopRanking(const std::string& loginKey, int rankType, int firstRank,
                                           HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The first rank wanted is sent as "minRank". No upper bound goes with it, so the caller
    // cannot choose the length of the list here.
    return sendToLobbyModel(battleCall("battleNew_getTopRank", loginKey)
                                .integer("rankType", rankType)
                                .integer("minRank", firstRank),
                            "HttpRequest::Battle::getBattleTopRanking", target, handler);
}

HttpConnector* Battle::getBattleMyRanking(const std::string& loginKey, int rankType, int firstRank,
                                          HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Takes the same two fields as getBattleTopRanking; the action alone selects the other
    // ranking, and both replies reach the same handler.
    return sendToLobbyModel(battleCall("battleNew_getMyRank", loginKey)
                                .integer("rankType", rankType)
                                .integer("minRank", firstRank),
                            "HttpRequest::Battle::getBattleMyRanking", target, handler);
}

HttpConnector* Battle::getBattleResultRanking(const std::string& loginKey, int rankType,
                                              HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return sendToLobbyModel(
        battleCall("battleNew_getLastBattleResult", loginKey).integer("rankType", rankType),
        "HttpRequest::Battle::getBattleResultRanking", target, handler);
}

HttpConnector* Battle::getBattleReward(const std::string& loginKey, int dailyTableId, int weeklyTableId,
                                       HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The daily and weekly table ids go out together in one request. Both are plain ints, so
    // swapping them at a call site compiles without complaint.
    return sendToLobbyModel(battleCall("battleNew_getReward", loginKey)
                                .integer("xnelakstp_battleNewTableid_Daily", dailyTableId)
                                .integer("xnelakstp_battleNewTableid_Weekly", weeklyTableId),
                            "HttpRequest::Battle::getBattleReward", target, handler);
}

HttpConnector* Battle::useHeart(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    // From this call on the requests add counter() before send() and have their own reply methods,
    // so a change to battleModelResult does not touch them.
    return battleCall("battle_chargebattlegaugebyheart", loginKey)
        .counter()
        .send("HttpRequest::Battle::useHeart", &DefaultCallBack::battleUseHeart, target, handler);
}

HttpConnector* Battle::getList(const std::string& loginKey, int targetMedal, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    // The medal narrows this list; getNormalList is the counterpart that takes no medal and has a
    // different action and handler.
    return battleCall("battle_getlist", loginKey)
        .integer("goanftlfgdj_targetMedal", targetMedal)
        .counter()
        .send("HttpRequest::Battle::getList", &DefaultCallBack::battleGetList, target, handler);
}

HttpConnector* Battle::getNormalList(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return battleCall("battle_getnormallist", loginKey)
        .counter()
        .send("HttpRequest::Battle::getNormalList", &DefaultCallBack::battleGetNormalList, target, handler);
}

HttpConnector* Battle::getInfo(const std::string& loginKey, const std::string& friendCode, int targetMedal,
                               HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The friend code field is "frCode" here, not the "friendCode" of the Accept calls, so the two
    // names are not interchangeable.
    return battleCall("battle_getinfo", loginKey)
        .text("goanftlfgdj_frCode", friendCode)
        .integer("goanftlfgdj_targetMedal", targetMedal)
        .counter()
        .send("HttpRequest::Battle::getInfo", &DefaultCallBack::battleGetInfo, target, handler);
}

HttpConnector* Battle::getInfoNormal(const std::string& loginKey, const std::string& friendCode,
                                     HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Same friend code field as getInfo but without a medal, and the reply goes to
    // battleGetInfoNormal.
    return battleCall("battle_getinfonormal", loginKey)
        .text("goanftlfgdj_frCode", friendCode)
        .counter()
        .send("HttpRequest::Battle::getInfoNormal", &DefaultCallBack::battleGetInfoNormal, target, handler);
}

HttpConnector* Battle::battle(const std::string& loginKey, const std::string& friendCode, int targetMedal,
                              HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Carries the same friend code and medal fields as getInfo, so a caller can pass on the values
    // it used there.
    return battleCall("battle_v2battle", loginKey)
        .text("goanftlfgdj_frCode", friendCode)
        .integer("goanftlfgdj_targetMedal", targetMedal)
        .counter()
        .send("HttpRequest::Battle::battle", &DefaultCallBack::battleBattle, target, handler);
}

HttpConnector* Battle::normalBattle(const std::string& loginKey, const std::string& friendCode,
                                    HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Like getInfoNormal, this sends the friend code without a medal. Its reply has its own
    // method, battleNormalBattle, apart from the one used by battle().
    return battleCall("battle_v2normalbattle", loginKey)
        .text("goanftlfgdj_frCode", friendCode)
        .counter()
        .send("HttpRequest::Battle::normalBattle", &DefaultCallBack::battleNormalBattle, target, handler);
}

}  // namespace HttpRequest
