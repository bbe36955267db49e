/*
 * Sends the "gift" module's three requests: list the gifts, take one, take all. They share the
 * usual chain of keyedCall, counter() and send(), and just the single take adds a member of its
 * own.
 */
#include "net/HttpRequest/HttpRequestGift.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Gift::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("gift", "gift_getlist", loginKey)
        .counter()
        .send("HttpRequest::Gift::getList", &DefaultCallBack::giftGetList, target, handler);
}

HttpConnector* Gift::getGift(const std::string& loginKey, int giftId, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    // The action is gift_get, shorter than the method name. A giftId of 42 adds goanftlfgdj_giftId
    // with the value 42; whether that gift is still waiting isn't checked here.
    return keyedCall("gift", "gift_get", loginKey)
        .integer("goanftlfgdj_giftId", giftId)
        .counter()
        .send("HttpRequest::Gift::getGift", &DefaultCallBack::giftGetGift, target, handler);
}

HttpConnector* Gift::getAll(const std::string& loginKey, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    // Sends no ids, so the caller can't leave out a gift through this call.
    return keyedCall("gift", "gift_getall", loginKey)
        .counter()
        .send("HttpRequest::Gift::getAll", &DefaultCallBack::giftGetAll, target, handler);
}

}  // namespace HttpRequest
