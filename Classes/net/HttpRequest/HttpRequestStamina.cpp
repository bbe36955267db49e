/*
 * Builds each stamina request in one chain: keyedCall opens it with the module, the action and the
 * login key, counter adds the request counter, and send passes it on with a label, the matching
 * DefaultCallBack method and the caller's own target and handler. Only update also changes state
 * on the client.
 */
#include "net/HttpRequest/HttpRequestStamina.h"

#include "data/model/AccountModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "platform/engine/system/Clock.h"

namespace HttpRequest {

HttpConnector* Stamina::wine(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("stamina", "stamina_wine", loginKey)
        .counter()
        .send("HttpRequest::Stamina::wine", &DefaultCallBack::staminaWine, target, handler);
}

HttpConnector* Stamina::battleWine(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("stamina", "stamina_battleWine", loginKey)
        .counter()
        .send("HttpRequest::Stamina::battleWine", &DefaultCallBack::staminaBattleWine, target, handler);
}

HttpConnector* Stamina::hellWine(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return keyedCall("stamina", "stamina_hellWine", loginKey)
        .counter()
        .send("HttpRequest::Stamina::hellWine", &DefaultCallBack::staminaHellWine, target, handler);
}

HttpConnector* Stamina::update(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    RequestBuilder call = keyedCall("stamina", "stamina_update", loginKey);
    call.counter();
    // Stamped before send, so that time spent sending still counts in the round trip. The account
    // is shared, so a second update overwrites the stamp of one still waiting for its reply.
    AccountModel::inst().requestTime = g2d::Clock::nowSeconds();
    return call.send("HttpRequest::Stamina::update", &DefaultCallBack::staminaUpdate, target, handler);
}

}  // namespace HttpRequest
