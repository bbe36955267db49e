/*
 * Sends the hell-gate requests by path, with the two-argument keyedCall: the module and action are
 * replaced by one string such as "/hellgate_attack". The stage calls go through stageCall, which
 * adds the difficulty and quest before the method adds the rest; the others use keyedCall
 * directly. In each case counter() and then send() finish the request, and the connector is
 * returned.
 */
#include "net/HttpRequest/HttpRequestHellgate.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Stops before counter(), so that fail() can still add the boss's hit points ahead of it.
RequestBuilder stageCall(const std::string& path, const std::string& loginKey, int difficulty, int questId) {
    RequestBuilder call = keyedCall(path, loginKey);
    // The result of this chain is dropped, so it relies on integer() changing call in place; that
    // is also why call isn't const. For difficulty 2 and quest 15 the builder returned holds
    // difficulty 2 and questId 15.
    call.integer("difficulty", difficulty).integer("questId", questId);
    return call;
}

}  // namespace

HttpConnector* Hellgate::distributeReward(const std::string& loginKey, int difficulty,
                                          HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Needs the difficulty but no quest, so it doesn't use stageCall; the member name must match
    // the one set there.
    return keyedCall("/hellgate_distribute", loginKey)
        .integer("difficulty", difficulty)
        .counter()
        .send("HttpRequest::Hellgate::distributeReward", &DefaultCallBack::hellgateDistributeReward, target,
              handler);
}

HttpConnector* Hellgate::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("/hellgate_getlist", loginKey)
        .counter()
        .send("HttpRequest::Hellgate::getList", &DefaultCallBack::hellgateGetList, target, handler);
}

HttpConnector* Hellgate::getTimeInfo(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return keyedCall("/hellgate_gettimeinfo", loginKey)
        .counter()
        .send("HttpRequest::Hellgate::getTimeInfo", &DefaultCallBack::hellgateGetTimeInfo, target, handler);
}

HttpConnector* Hellgate::attack(const std::string& loginKey, int difficulty, int questId,
                                HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return stageCall("/hellgate_attack", loginKey, difficulty, questId)
        .counter()
        .send("HttpRequest::Hellgate::attack", &DefaultCallBack::hellgateAttack, target, handler);
}

HttpConnector* Hellgate::clear(const std::string& loginKey, int difficulty, int questId,
                               HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return stageCall("/hellgate_clear", loginKey, difficulty, questId)
        .counter()
        .send("HttpRequest::Hellgate::clear", &DefaultCallBack::hellgateClear, target, handler);
}

HttpConnector* Hellgate::fail(const std::string& loginKey, int difficulty, int questId, int bossHp,
                              HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Adds bossHp to what attack() and clear() send. A call with difficulty 2, quest 15 and bossHp
    // 300 adds the three in that order, then the counter. Negative values are passed on too.
    return stageCall("/hellgate_fail", loginKey, difficulty, questId)
        .integer("bossHp", bossHp)
        .counter()
        .send("HttpRequest::Hellgate::fail", &DefaultCallBack::hellgateFail, target, handler);
}

}  // namespace HttpRequest
