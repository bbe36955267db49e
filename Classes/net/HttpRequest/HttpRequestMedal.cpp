/*
 * Sends the "medal" module's requests, each built in one statement and returned as a connector.
 * Box opening is the one call with a member of its own; the rest differ in action, label and
 * callback.
 */
#include "net/HttpRequest/HttpRequestMedal.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Medal::get(const std::string& loginKey, HttpCallbackDelegate* target,
                          SEL_HttpCallback handler) {
    return keyedCall("medal", "medal_get", loginKey)
        .counter()
        .send("HttpRequest::Medal::get", &DefaultCallBack::medalGet, target, handler);
}

HttpConnector* Medal::useBox(const std::string& loginKey, int emblemId, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    // The parameter is called emblemId but is sent as goanftlfgdj_boxIndex, so an emblemId of 4
    // arrives as box index 4. No conversion or range check happens on the way.
    return keyedCall("medal", "medal_usebox", loginKey)
        .integer("goanftlfgdj_boxIndex", emblemId)
        .counter()
        .send("HttpRequest::Medal::useBox", &DefaultCallBack::medalUseBox, target, handler);
}

HttpConnector* Medal::normal(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    // normal() and premium() are separate actions with separate callbacks, not one call with a
    // grade argument.
    return keyedCall("medal", "medal_normal", loginKey)
        .counter()
        .send("HttpRequest::Medal::normal", &DefaultCallBack::medalNoraml, target, handler);
}

HttpConnector* Medal::premium(const std::string& loginKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("medal", "medal_premium", loginKey)
        .counter()
        .send("HttpRequest::Medal::premium", &DefaultCallBack::medalPremium, target, handler);
}

HttpConnector* Medal::getPletinumList(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    // "Pletinum" is spelled the same in the method, the action and the callback; the action is a
    // literal, so changing the C++ names must not change it.
    return keyedCall("medal", "medal_getPletinumList", loginKey)
        .counter()
        .send("HttpRequest::Medal::getPletinumList", &DefaultCallBack::medalGetPletinumList, target, handler);
}

}  // namespace HttpRequest
