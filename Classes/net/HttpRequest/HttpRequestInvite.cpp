/*
 * Sends friend requests and fetches the candidates, both through the "invite" module and each with
 * its own callback.
 */
#include "net/HttpRequest/HttpRequestInvite.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

// The trailing underscore is needed because friend is a C++ keyword.
HttpConnector* Invite::friend_(const std::string& loginKey, const std::string& friendCode, bool byCode,
                               HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Both kinds of invitation use this one action, and the flag alone tells them apart, so it is
    // added for false as well as for true.
    return keyedCall("invite", "invite_friend", loginKey)
        .text("goanftlfgdj_friendCode", friendCode)
        .flag("goanftlfgdj_codeFriend", byCode)
        .counter()
        .send("HttpRequest::Invite::friend_", &DefaultCallBack::inviteFriend, target, handler);
}

HttpConnector* Invite::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    return keyedCall("invite", "invite_getlist", loginKey)
        .counter()
        .send("HttpRequest::Invite::getList", &DefaultCallBack::inviteGetList, target, handler);
}

}  // namespace HttpRequest
