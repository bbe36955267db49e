/*
 * Sends the requests of the "friends" module, one per method. friendsCall opens the builder with
 * the module name filled in; the method then adds a friend code or reward id if it has one, runs
 * counter() and finishes with send(), returning the connector it gets. The builder is a temporary
 * that lives until the end of the return statement, so nothing is shared between two calls.
 */
#include "net/HttpRequest/HttpRequestFriends.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Leaves the builder open: neither counter() nor send() is applied here, so a caller can still put
// its own members ahead of the counter. A new method has to add both steps itself.
RequestBuilder friendsCall(const std::string& action, const std::string& loginKey) {
    // Returning a const local can't use an ordinary move constructor, so RequestBuilder has to
    // stay copyable for this to compile. The returned value itself is not const, which lets
    // callers chain calls that change the builder.
    const RequestBuilder call = keyedCall("friends", action, loginKey);
    return call;
}

}  // namespace

HttpConnector* Friends::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return friendsCall("friends_getlist", loginKey)
        .counter()
        .send("HttpRequest::Friends::getList", &DefaultCallBack::friendGetList, target, handler);
}

HttpConnector* Friends::like(const std::string& loginKey, const std::string& friendCode,
                             HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The code is passed on as it came, with no check for an empty string. farewell uses the same
    // member name, while the two help-list additions use goanftlfgdj_frCode instead.
    return friendsCall("friends_like", loginKey)
        .text("goanftlfgdj_friendCode", friendCode)
        .counter()
        .send("HttpRequest::Friends::like", &DefaultCallBack::friendLike, target, handler);
}

HttpConnector* Friends::likeAll(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return friendsCall("friends_likeall", loginKey)
        .counter()
        .send("HttpRequest::Friends::likeAll", &DefaultCallBack::friendLikeAll, target, handler);
}

HttpConnector* Friends::farewell(const std::string& loginKey, const std::string& friendCode,
                                 HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Same body as like() for the same friend code; the action alone tells the request to remove
    // the friend from the one to send a heart.
    return friendsCall("friends_farewell", loginKey)
        .text("goanftlfgdj_friendCode", friendCode)
        .counter()
        .send("HttpRequest::Friends::farewell", &DefaultCallBack::friendFarewell, target, handler);
}

HttpConnector* Friends::heartList(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return friendsCall("friends_heartlist", loginKey)
        .counter()
        .send("HttpRequest::Friends::heartList", &DefaultCallBack::friendHeartList, target, handler);
}

HttpConnector* Friends::getCodeFriendRewardState(const std::string& loginKey, HttpCallbackDelegate* target,
                                                 SEL_HttpCallback handler) {
    return friendsCall("friends_getCodeFriendRewardState", loginKey)
        .counter()
        .send("HttpRequest::Friends::getCodeFriendRewardState",
              &DefaultCallBack::friendGetCodeFriendRewardState, target, handler);
}

HttpConnector* Friends::getCodeFriendReward(const std::string& loginKey, int rewardId,
                                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The id travels as an integer, so a rewardId of 3 adds goanftlfgdj_rewardId with the value 3.
    // getCodeFriendRewardState sends no id and has its own callback.
    return friendsCall("friends_getCodeFriendReward", loginKey)
        .integer("goanftlfgdj_rewardId", rewardId)
        .counter()
        .send("HttpRequest::Friends::getCodeFriendReward", &DefaultCallBack::friendGetCodeFriendReward,
              target, handler);
}

HttpConnector* Friends::questHelpList(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return friendsCall("friends_questHelpList", loginKey)
        .counter()
        .send("HttpRequest::Friends::questHelpList", &DefaultCallBack::friendQuestHelpList, target, handler);
}

HttpConnector* Friends::addQuestHelpList(const std::string& loginKey, const std::string& friendCode,
                                         HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The member is goanftlfgdj_frCode here, not the goanftlfgdj_friendCode of like() and
    // farewell(). Merging these calls into one helper would have to keep both names.
    return friendsCall("friends_addQuestHelpList", loginKey)
        .text("goanftlfgdj_frCode", friendCode)
        .counter()
        .send("HttpRequest::Friends::addQuestHelpList", &DefaultCallBack::friendAddQuestHelpList, target,
              handler);
}

HttpConnector* Friends::hellgateHelpList(const std::string& loginKey, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    return friendsCall("friends_hellgateHelpList", loginKey)
        .counter()
        .send("HttpRequest::Friends::hellgateHelpList", &DefaultCallBack::friendHellgateHelpList, target,
              handler);
}

HttpConnector* Friends::addHellgateHelpList(const std::string& loginKey, const std::string& friendCode,
                                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Mirrors addQuestHelpList with the same member name, but under its own action and callback,
    // so the two additions are handled separately.
    return friendsCall("friends_addHellgateHelpList", loginKey)
        .text("goanftlfgdj_frCode", friendCode)
        .counter()
        .send("HttpRequest::Friends::addHellgateHelpList", &DefaultCallBack::friendAddHellgateHelpList,
              target, handler);
}

}  // namespace HttpRequest
