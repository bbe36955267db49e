#include "net/HttpRequest/HttpRequestMedal.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

std::string medalPath(const std::string& action) {
    return apiPath("medal", action);
}

}  // namespace

HttpConnector* Medal::get(const std::string& loginKey, HttpCallbackDelegate* target,
                          SEL_HttpCallback handler) {
    return RequestBuilder(medalPath("medal_get"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Medal::get", &DefaultCallBack::medalGet, target, handler);
}

HttpConnector* Medal::useBox(const std::string& loginKey, int emblemId, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return RequestBuilder(medalPath("medal_usebox"))
        .loginKey(loginKey)
        .integer("goanftlfgdj_boxIndex", emblemId)
        .counter()
        .send("HttpRequest::Medal::useBox", &DefaultCallBack::medalUseBox, target, handler);
}

HttpConnector* Medal::normal(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return RequestBuilder(medalPath("medal_normal"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Medal::normal", &DefaultCallBack::medalNoraml, target, handler);
}

HttpConnector* Medal::premium(const std::string& loginKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return RequestBuilder(medalPath("medal_premium"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Medal::premium", &DefaultCallBack::medalPremium, target, handler);
}

HttpConnector* Medal::getPletinumList(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return RequestBuilder(medalPath("medal_getPletinumList"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Medal::getPletinumList", &DefaultCallBack::medalGetPletinumList, target, handler);
}

}  // namespace HttpRequest
