#include "net/HttpRequest/HttpRequestStamina.h"

#include "data/model/AccountModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "platform/engine/system/Clock.h"

namespace HttpRequest {

namespace {

std::string staminaPath(const std::string& action) {
    return apiPath("stamina", action);
}

}  // namespace

HttpConnector* Stamina::wine(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return RequestBuilder(staminaPath("stamina_wine"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Stamina::wine", &DefaultCallBack::staminaWine, target, handler);
}

HttpConnector* Stamina::battleWine(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return RequestBuilder(staminaPath("stamina_battleWine"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Stamina::battleWine", &DefaultCallBack::staminaBattleWine, target, handler);
}

HttpConnector* Stamina::hellWine(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return RequestBuilder(staminaPath("stamina_hellWine"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Stamina::hellWine", &DefaultCallBack::staminaHellWine, target, handler);
}

HttpConnector* Stamina::update(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    RequestBuilder call(staminaPath("stamina_update"));
    call.loginKey(loginKey).counter();
    AccountModel::inst().requestTime = g2d::Clock::nowSeconds();
    return call.send("HttpRequest::Stamina::update", &DefaultCallBack::staminaUpdate, target, handler);
}

}  // namespace HttpRequest
