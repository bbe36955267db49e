/*
 * Builds the account calls and sends them through one path: a method fills a RequestBuilder, and
 * sendRecorded notes the call in a shared list before handing it to RequestBuilder::send. Calls
 * made for a logged-in player start from keyedCall, so their body opens with the login key; the
 * others start from a bare path. Some bodies end with the request counter, which is used up while
 * the body is built, so a builder is meant for one send.
 */
#include "net/HttpRequestAccount.h"

#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "net/JNIController.h"
#include "platform/engine/system/Clock.h"

namespace HttpRequest {

namespace {

// No lock guards this list, so account calls belong on one thread. JNIController keeps to that by
// making its own from calls handed to the game thread.
std::vector<Account::SentCall>& calls() {
    static auto* sent = new std::vector<Account::SentCall>();  // lives until the process ends
    return *sent;
}

// Keeps the call among the recent ones, then sends it.
HttpConnector* sendRecorded(const RequestBuilder& call, const std::string& key, const char* callName,
                            DefaultCallBack::Handler first, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    std::vector<Account::SentCall>& sent = calls();
    // Makes room before adding, so the list never passes the limit: with 64 entries the oldest
    // goes, 63 remain, and the new one makes 64 again. Erasing at the front keeps the order oldest
    // first.
    if (sent.size() >= Account::kSentCallsKept) sent.erase(sent.begin());
    // The receiver is a plain pointer that the list does not own. It may outlive the object, so
    // compare it but do not call through it.
    sent.push_back({call.path(), key, target});
    return call.send(callName, first, target, handler);
}

}  // namespace

// Hands out the live list, not a copy: the next account call or a reset changes it and may
// invalidate iterators and references into it.
const std::vector<Account::SentCall>& Account::sentCalls() {
    return calls();
}

void Account::reset() {
    calls().clear();
}

HttpConnector* Account::getAddr(const std::string& /*unused*/, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    // Neither a login key nor any other member is added, so this call goes out with an empty body.
    const RequestBuilder call(apiPath("account", "account_getAddr"));
    return sendRecorded(call, "", "HttpRequest::Account::getAddr", &DefaultCallBack::accountGetAddr, target,
                        handler);
}

HttpConnector* Account::add(const std::string& nickName, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    // There is no login key to send for an account that is still to be made, so the body holds the
    // name alone and the record keeps an empty key.
    RequestBuilder call(apiPath("account", "account_add"));
    call.text("goanftlfgdj_nickName", nickName);
    return sendRecorded(call, "", "HttpRequest::Account::add", &DefaultCallBack::accountAdd, target, handler);
}

HttpConnector* Account::login(const std::string& accountKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    RequestBuilder call(apiPath("account", "account_login"));
    // The account key stands in for the login key here, which is why keyedCall is not used. Both
    // member names carry another prefix than those of the other account calls, so they must not be
    // brought into line with them.
    call.text("fhrmdlsgkwk_accountKey", accountKey)
        .text("fhrmdlsgkwk_language", KRV::GameData::getInstance()->getLanguageType());
    return sendRecorded(call, accountKey, "HttpRequest::Account::login", &DefaultCallBack::accountLogin,
                        target, handler);
}

HttpConnector* Account::logout(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    // Only the request is made here; clearing any log-in data held on the device is not part of
    // this method.
    const RequestBuilder call = keyedCall("account", "account_logout", loginKey);
    return sendRecorded(call, loginKey, "HttpRequest::Account::logout", &DefaultCallBack::accountLogout,
                        target, handler);
}

HttpConnector* Account::getinfo(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    const RequestBuilder call = keyedCall("account", "account_getinfo", loginKey);
    return sendRecorded(call, loginKey, "HttpRequest::Account::getinfo", &DefaultCallBack::accountGetInfo,
                        target, handler);
}

HttpConnector* Account::getUserInfos(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    const RequestBuilder call = keyedCall("account", "account_getuserinfos", loginKey);
    // There is one stamp for the whole account, so a second call before the first reply overwrites
    // it, and the time is then measured from the later call.
    AccountModel::inst().requestTime = g2d::Clock::nowSeconds();
    return sendRecorded(call, loginKey, "HttpRequest::Account::getUserInfos",
                        &DefaultCallBack::accountGetUserInfos, target, handler);
}

HttpConnector* Account::setPushToken(const std::string& loginKey, int type, const std::string& token,
                                     HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // A missing identifier becomes empty text rather than a missing member, so the body has the
    // same four members in either case: login key, type, token and uuid.
    const std::string uuid = JNIController::sharedJNIcontroller()->getUUID().value_or("");
    RequestBuilder call = keyedCall("account", "account_setpushtoken", loginKey);
    call.integer("goanftlfgdj_type", type).text("goanftlfgdj_token", token).text("goanftlfgdj_uuid", uuid);
    return sendRecorded(call, loginKey, "HttpRequest::Account::setPushToken",
                        &DefaultCallBack::accountSetPushToken, target, handler);
}

HttpConnector* Account::setPushEmblem(const std::string& loginKey, bool on, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    RequestBuilder call = keyedCall("account", "account_setpushemblem", loginKey);
    // Sent as 1 or 0. AccountModel's own pushEmblem is not touched here, so
    // JNIController::publishQueryAnswers goes on using the old setting until the model changes.
    call.flag("goanftlfgdj_flag", on);
    return sendRecorded(call, loginKey, "HttpRequest::Account::setPushEmblem",
                        &DefaultCallBack::accountSetPushEmblem, target, handler);
}

HttpConnector* Account::setPushTrade(const std::string& loginKey, bool on, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    RequestBuilder call = keyedCall("account", "account_setpushtrade", loginKey);
    // The member has the same name as in setPushEmblem; only the path tells the server which of
    // the two settings is meant.
    call.flag("goanftlfgdj_flag", on);
    return sendRecorded(call, loginKey, "HttpRequest::Account::setPushTrade",
                        &DefaultCallBack::accountSetPushTrade, target, handler);
}

HttpConnector* Account::getUserKeyByFacebookId(const std::string& facebookId, HttpCallbackDelegate* target,
                                               SEL_HttpCallback handler) {
    // The bridge makes this call when the device has no stored account key, so it must work
    // without a login key. The record's key is empty for the same reason.
    RequestBuilder call(apiPath("account", "account_getUserKeyByFacebookId"));
    call.text("goanftlfgdj_facebookId", facebookId);
    return sendRecorded(call, "", "HttpRequest::Account::getUserKeyByFacebookId",
                        &DefaultCallBack::accountGetUserKeyByFacebookId, target, handler);
}

HttpConnector* Account::leaveGame(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    const RequestBuilder call = keyedCall("account", "account_leavegame", loginKey);
    return sendRecorded(call, loginKey, "HttpRequest::Account::leaveGame", &DefaultCallBack::accountLeaveGame,
                        target, handler);
}

HttpConnector* Account::setEmail(const std::string& loginKey, const std::string& email,
                                 HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    RequestBuilder call = keyedCall("account", "account_setEmail", loginKey);
    // The counter comes last, after the call's own members. With reqseq at 12 the body ends in
    // "&reqseq=12" and the model moves to 13 at once, before anything is sent.
    call.text("goanftlfgdj_email", email).counter();
    return sendRecorded(call, loginKey, "HttpRequest::Account::setEmail", &DefaultCallBack::accountSetEmail,
                        target, handler);
}

HttpConnector* Account::checkFacebookEventCleared(const std::string& loginKey, int eventId,
                                                  HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    RequestBuilder call = keyedCall("account", "account_checkFacebookEventCleared", loginKey);
    call.integer("goanftlfgdj_eventId", eventId).counter();
    return sendRecorded(call, loginKey, "HttpRequest::Account::checkFacebookEventCleared",
                        &DefaultCallBack::accountCheckFacebookEventCleared, target, handler);
}

HttpConnector* Account::facebookEvent(const std::string& loginKey, int eventId, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    RequestBuilder call = keyedCall("account", "account_facebookEvent", loginKey);
    // The body is the same as that of checkFacebookEventCleared, so the two calls differ only in
    // their path and their first reply handler.
    call.integer("goanftlfgdj_eventId", eventId).counter();
    return sendRecorded(call, loginKey, "HttpRequest::Account::facebookEvent",
                        &DefaultCallBack::accountFacebookEvent, target, handler);
}

HttpConnector* Account::setFacebookId(const std::string& loginKey, const std::string& facebookId,
                                      HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    RequestBuilder call = keyedCall("account", "account_setFacebookId", loginKey);
    // The counterpart of getUserKeyByFacebookId for a device that already has an account: this one
    // links the id to the player named by the login key.
    call.text("goanftlfgdj_facebookId", facebookId).counter();
    return sendRecorded(call, loginKey, "HttpRequest::Account::setFacebookId",
                        &DefaultCallBack::accountSetFacebookId, target, handler);
}

HttpConnector* Account::getUserInfoByCode(const std::string& loginKey, const std::string& code,
                                          HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The action is all lower case here but mixed in names such as account_setEmail. It goes into
    // the path as written, so it cannot be derived from the method's name.
    RequestBuilder call = keyedCall("account", "account_getuserinfobycode", loginKey);
    call.text("goanftlfgdj_code", code).counter();
    return sendRecorded(call, loginKey, "HttpRequest::Account::getUserInfoByCode",
                        &DefaultCallBack::accountGetUserInfoByCode, target, handler);
}

}  // namespace HttpRequest
