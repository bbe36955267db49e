/*
 * Turns the stone calls into requests to the stone module, each paired with its own
 * DefaultCallBack method. Slot and stone numbers are added as given, without a range check, before
 * the counter and send.
 */
#include "net/HttpRequest/HttpRequestStone.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Stone::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    return keyedCall("stone", "stone_getlist", loginKey)
        .counter()
        .send("HttpRequest::Stone::getList", &DefaultCallBack::stoneGetList, target, handler);
}

// For example, set(key, 2, 15) sends pos 2 and stoneId 15; the slot isn't shifted to start from 0.
HttpConnector* Stone::set(const std::string& loginKey, int pos, int stoneId, HttpCallbackDelegate* target,
                          SEL_HttpCallback handler) {
    return keyedCall("stone", "stone_set", loginKey)
        .integer("goanftlfgdj_pos", pos)
        .integer("goanftlfgdj_stoneId", stoneId)
        .counter()
        .send("HttpRequest::Stone::set", &DefaultCallBack::stoneSet, target, handler);
}

// Sends only the slot, so the caller needn't know which stone it holds.
HttpConnector* Stone::unset(const std::string& loginKey, int pos, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    return keyedCall("stone", "stone_unset", loginKey)
        .integer("goanftlfgdj_pos", pos)
        .counter()
        .send("HttpRequest::Stone::unset", &DefaultCallBack::stoneUnset, target, handler);
}

}  // namespace HttpRequest
