#include "net/HttpRequestAccount.h"

#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "net/JNIController.h"
#include "platform/engine/system/Clock.h"

namespace HttpRequest {

namespace {

std::vector<Account::SentCall>& calls() {
    static auto* sent = new std::vector<Account::SentCall>();  // lives until the process ends
    return *sent;
}

std::string accountPath(const std::string& action) {
    return apiPath("account", action);
}

}  // namespace

void Account::record(const std::string& path, const std::string& key, HttpCallbackDelegate* receiver) {
    std::vector<SentCall>& sent = calls();
    if (sent.size() >= kSentCallsKept) sent.erase(sent.begin());
    sent.push_back({path, key, receiver});
}

const std::vector<Account::SentCall>& Account::sentCalls() {
    return calls();
}

void Account::reset() {
    calls().clear();
}

HttpConnector* Account::getAddr(const std::string& /*unused*/, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    const RequestBuilder call(accountPath("account_getAddr"));
    record(call.path(), "", target);
    return call.send("HttpRequest::Account::getAddr", &DefaultCallBack::accountGetAddr, target, handler);
}

HttpConnector* Account::add(const std::string& nickName, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_add"));
    call.text("goanftlfgdj_nickName", nickName);
    record(call.path(), "", target);
    return call.send("HttpRequest::Account::add", &DefaultCallBack::accountAdd, target, handler);
}

HttpConnector* Account::login(const std::string& accountKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_login"));
    call.text("fhrmdlsgkwk_accountKey", accountKey)
        .text("fhrmdlsgkwk_language", KRV::GameData::getInstance()->getLanguageType());
    record(call.path(), accountKey, target);
    return call.send("HttpRequest::Account::login", &DefaultCallBack::accountLogin, target, handler);
}

HttpConnector* Account::logout(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_logout"));
    call.loginKey(loginKey);
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::logout", &DefaultCallBack::accountLogout, target, handler);
}

HttpConnector* Account::getinfo(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_getinfo"));
    call.loginKey(loginKey);
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::getinfo", &DefaultCallBack::accountGetInfo, target, handler);
}

HttpConnector* Account::getUserInfos(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_getuserinfos"));
    call.loginKey(loginKey);
    AccountModel::inst().requestTime = g2d::Clock::nowSeconds();
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::getUserInfos", &DefaultCallBack::accountGetUserInfos, target,
                     handler);
}

HttpConnector* Account::setPushToken(const std::string& loginKey, int type, const std::string& token,
                                     HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    const std::string uuid = JNIController::sharedJNIcontroller()->getUUID().value_or("");
    RequestBuilder call(accountPath("account_setpushtoken"));
    call.loginKey(loginKey)
        .integer("goanftlfgdj_type", type)
        .text("goanftlfgdj_token", token)
        .text("goanftlfgdj_uuid", uuid);
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::setPushToken", &DefaultCallBack::accountSetPushToken, target,
                     handler);
}

HttpConnector* Account::setPushEmblem(const std::string& loginKey, bool on, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_setpushemblem"));
    call.loginKey(loginKey).flag("goanftlfgdj_flag", on);
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::setPushEmblem", &DefaultCallBack::accountSetPushEmblem, target,
                     handler);
}

HttpConnector* Account::setPushTrade(const std::string& loginKey, bool on, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_setpushtrade"));
    call.loginKey(loginKey).flag("goanftlfgdj_flag", on);
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::setPushTrade", &DefaultCallBack::accountSetPushTrade, target,
                     handler);
}

HttpConnector* Account::getUserKeyByFacebookId(const std::string& facebookId, HttpCallbackDelegate* target,
                                               SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_getUserKeyByFacebookId"));
    call.text("goanftlfgdj_facebookId", facebookId);
    record(call.path(), "", target);
    return call.send("HttpRequest::Account::getUserKeyByFacebookId",
                     &DefaultCallBack::accountGetUserKeyByFacebookId, target, handler);
}

HttpConnector* Account::leaveGame(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_leavegame"));
    call.loginKey(loginKey);
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::leaveGame", &DefaultCallBack::accountLeaveGame, target, handler);
}

HttpConnector* Account::setEmail(const std::string& loginKey, const std::string& email,
                                 HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_setEmail"));
    call.loginKey(loginKey).text("goanftlfgdj_email", email).counter();
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::setEmail", &DefaultCallBack::accountSetEmail, target, handler);
}

HttpConnector* Account::checkFacebookEventCleared(const std::string& loginKey, int eventId,
                                                  HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_checkFacebookEventCleared"));
    call.loginKey(loginKey).integer("goanftlfgdj_eventId", eventId).counter();
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::checkFacebookEventCleared",
                     &DefaultCallBack::accountCheckFacebookEventCleared, target, handler);
}

HttpConnector* Account::facebookEvent(const std::string& loginKey, int eventId, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_facebookEvent"));
    call.loginKey(loginKey).integer("goanftlfgdj_eventId", eventId).counter();
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::facebookEvent", &DefaultCallBack::accountFacebookEvent, target,
                     handler);
}

HttpConnector* Account::setFacebookId(const std::string& loginKey, const std::string& facebookId,
                                      HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_setFacebookId"));
    call.loginKey(loginKey).text("goanftlfgdj_facebookId", facebookId).counter();
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::setFacebookId", &DefaultCallBack::accountSetFacebookId, target,
                     handler);
}

HttpConnector* Account::getUserInfoByCode(const std::string& loginKey, const std::string& code,
                                          HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    RequestBuilder call(accountPath("account_getuserinfobycode"));
    call.loginKey(loginKey).text("goanftlfgdj_code", code).counter();
    record(call.path(), loginKey, target);
    return call.send("HttpRequest::Account::getUserInfoByCode", &DefaultCallBack::accountGetUserInfoByCode,
                     target, handler);
}

}  // namespace HttpRequest
