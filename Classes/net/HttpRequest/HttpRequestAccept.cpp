/*
 * Builds the calls that list, accept and deny friend requests. Each method starts a keyed call
 * under "accept", adds its fields and ends the chain in send(), which gets the DefaultCallBack
 * method for the reply along with the caller's own target and handler. Fields have to be added
 * before send(), since it returns the connector and no longer the builder.
 */
#include "net/HttpRequest/HttpRequestAccept.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Accept::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("accept", "accept_getlist", loginKey)
        .counter()
        .send("HttpRequest::Accept::getList", &DefaultCallBack::acceptGetList, target, handler);
}

HttpConnector* Accept::friend_(const std::string& loginKey, const std::string& friendCode,
                               HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Accepting and denying carry the same friend code field, so the action string is what tells
    // the two requests apart.
    return keyedCall("accept", "accept_friend", loginKey)
        .text("goanftlfgdj_friendCode", friendCode)
        .counter()
        .send("HttpRequest::Accept::friend_", &DefaultCallBack::acceptFriend, target, handler);
}

HttpConnector* Accept::deny(const std::string& loginKey, const std::string& friendCode,
                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("accept", "accept_deny", loginKey)
        .text("goanftlfgdj_friendCode", friendCode)
        .counter()
        .send("HttpRequest::Accept::deny", &DefaultCallBack::acceptDeny, target, handler);
}

}  // namespace HttpRequest
