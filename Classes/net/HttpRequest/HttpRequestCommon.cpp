/*
 * Sends requests by plain path and key, building them with RequestBuilder directly, so no login
 * key is passed in. The debug cheat is the exception and goes through keyedCall like the game
 * modules.
 */
#include "net/HttpRequest/HttpRequestCommon.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Common::getResourceDocu(const std::string& key, HttpCallbackDelegate* target,
                                       SEL_HttpCallback handler) {
    return RequestBuilder("/get_versiondocu")
        .text("key", key)
        .counter()
        .send("HttpRequest::Common::getResourceDocu", &DefaultCallBack::getResourceDocu, target, handler);
}

// Uses the same "key" member as getResourceDocu; the path and the default callback are what set
// them apart.
HttpConnector* Common::get(const std::string& key, HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return RequestBuilder("/get")
        .text("key", key)
        .counter()
        .send("HttpRequest::Common::get", &DefaultCallBack::commonGet, target, handler);
}

#ifndef NDEBUG
// Exists only where NDEBUG is not defined, as in the header, so callers need the same guard or a
// release build fails to compile.
HttpConnector* Common::cheatClearAllQuest(const std::string& loginKey, HttpCallbackDelegate* target,
                                          SEL_HttpCallback handler) {
    return keyedCall("cheat", "cheat_clearallquest", loginKey)
        .counter()
        .send("HttpRequest::Common::cheatClearAllQuest", &DefaultCallBack::cheatClearAllQuest, target,
              handler);
}
#endif

}  // namespace HttpRequest
