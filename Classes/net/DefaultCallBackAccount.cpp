/*
 * Applies account, server-address and common replies to shared singletons and to the saved
 * settings. A handler gets an error string and the reply's JSON, and those that change held values
 * look at the error first, so a failed call leaves them as they were. Some go through checkError,
 * which returns true when the handler must stop; others test the string themselves and fail
 * quietly. Addresses and push flags are also type-checked, so a missing or mistyped member keeps
 * the current value.
 */
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ReplyAccess.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequestAddress.h"
#include "net/ReplyLog.h"
#include "net/ResourceDocu.h"
#include "net/ShopStore.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace {

// Name under which accountGetUserKeyByFacebookId saves the key. A changed name would no longer
// match a value already stored on a device.
constexpr const char* kAccountKeySetting = "accountkey";

// Falls back to the current value unless the member is a JSON string: {"ip": 5} keeps the held
// host. An empty string still counts as a string and replaces it.
std::string textOr(const Json::Value& data, const char* key, const std::string& current) {
    const Json::Value* found = memberOf(data, key);
    return found != nullptr && found->isString() ? found->asString() : current;
}

// The isInteger32 test comes before asInt because JsonCpp's asInt raises an error for a number
// that does not fit an int, such as 3000000000.
int integerOr(const Json::Value& data, const char* key, int current) {
    const Json::Value* found = memberOf(data, key);
    return found != nullptr && isInteger32(*found) ? found->asInt() : current;
}

// Either member alone is enough: with only "resport" in the reply, the held host is passed back
// beside the new port.
void takeContentAddress(const Json::Value& data) {
    if (!hasMember(data, "resip") && !hasMember(data, "resport")) return;
    HttpRequest::ResourceDocu& resources = HttpRequest::ResourceDocu::inst();
    resources.setResourceHost(textOr(data, "resip", resources.getResourceHost()),
                              integerOr(data, "resport", resources.getResourcePort()));
}

// Reads the values back from their holders, so the log shows the addresses now in force, including
// those the reply did not mention.
void logServerAddresses() {
    HttpRequest::ResourceDocu& resources = HttpRequest::ResourceDocu::inst();
    ZRLog::log("[ServerAddr] ip : %s, port : %d, res_ip : %s, res_port : %d",
               HttpRequest::Address::getHost().c_str(), HttpRequest::Address::getPort(),
               resources.getResourceHost().c_str(), resources.getResourcePort());
}

}  // namespace

// Must apply both addresses before logging. A reply with "port" alone changes the port and keeps
// the host.
void DefaultCallBack::accountGetAddr(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;
    // Address::set hands both to the host's transport.
    HttpRequest::Address::set(textOr(data, "ip", HttpRequest::Address::getHost()),
                              integerOr(data, "port", HttpRequest::Address::getPort()));
    takeContentAddress(data);
    logServerAddresses();
}

void DefaultCallBack::accountAdd(const std::string& error, const Json::Value& data) {
    if (!error.empty()) return;  // the new-account screen words its own message
    asModel(data, "accountInfo", &AccountModel::inst());
}

void DefaultCallBack::accountLogin(const std::string& error, const Json::Value& data) {
    // The loading bar is taken down here only on failure; after a successful login this handler
    // leaves it as it is.
    if (checkError(error)) {
        vu::hideLoadingBar();
        return;
    }
    LoginInfoModel& login = LoginInfoModel::inst();
    asModel(data, "loginInfo", &login);
    // Set after the login info is read and before the store is told, so onLoggedIn runs with both
    // in place.
    login.isLogin = true;
    // Store orders paid before a lost reply are granted now.
    ShopStore::instance().onLoggedIn();
}

void DefaultCallBack::accountLogout(const std::string& error, const Json::Value& /*data*/) {
    // A failed logout leaves the player logged in. On success only the flag changes; the other
    // login fields are not cleared here.
    if (error.empty()) LoginInfoModel::inst().isLogin = false;
}

void DefaultCallBack::accountGetInfo(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The account is the whole data here, not a member as in accountAdd, so a null or an array is
    // kept away from parse.
    if (data.isObject()) AccountModel::inst().parse(data);
}

void DefaultCallBack::accountSetPushToken(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    ReplyLog::log("DefaultCallBack::accountSetPushToken data = ", data);
}

void DefaultCallBack::accountSetPushEmblem(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel& account = AccountModel::inst();
    const Json::Value* flag = memberOf(data, "flag");
    // Only a JSON true or false counts; 1 or "true" leaves the setting unchanged.
    if (flag != nullptr && flag->isBool()) account.pushEmblem = flag->asBool();
}

void DefaultCallBack::accountSetPushTrade(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel& account = AccountModel::inst();
    const Json::Value* flag = memberOf(data, "flag");
    if (flag != nullptr && flag->isBool()) account.pushTrade = flag->asBool();
}

void DefaultCallBack::accountGetUserKeyByFacebookId(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The reply is the bare key string. An empty one is dropped so that it cannot overwrite a key
    // saved earlier.
    if (!data.isString() || data.asString().empty()) return;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setStringForKey(kAccountKeySetting, data.asString());
    // Follows the write so that the new key does not wait for some later save.
    settings->flush();
}

// A refused withdrawal is shown like any other error; the options page keeps the device as it is.
void DefaultCallBack::accountLeaveGame(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::accountSetEmail(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::accountCheckFacebookEventCleared(const std::string& error,
                                                       const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::accountFacebookEvent(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::accountSetFacebookId(const std::string& error, const Json::Value& /*data*/) {
    if (checkError(error)) return;
    // Raised only once the server has accepted the id; the reply's data is not needed for it.
    AccountModel::inst().facebook = true;
}

void DefaultCallBack::accountGetUserInfoByCode(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Goes to the ranking user model, so looking up a user by code does not overwrite the player's
    // own AccountModel.
    asModel(data, "info", &RankingUserInfoModel::inst());
}

// --- common ---------------------------------------------------------------------------------------

void DefaultCallBack::getResourceDocu(const std::string& error, const Json::Value& data) {
    // Comes before the error check so that the bar goes away on both outcomes; below it, a failed
    // download would leave the bar up.
    vu::hideLoadingBar();
    if (checkError(error)) return;
    HttpRequest::ResourceDocu::inst().setServerDocu(data);
}

// Has no early return: the data is logged even when there is an error, and checkError is not
// involved.
void DefaultCallBack::commonGet(const std::string& error, const Json::Value& data) {
    ZRLog::log("error = %s", error.c_str());
    ReplyLog::log("data = ", data);
}

#ifndef NDEBUG
// Exists only in builds without NDEBUG, so code that refers to it needs the same guard.
void DefaultCallBack::cheatClearAllQuest(const std::string& error, const Json::Value& /*data*/) {
    if (checkError(error)) return;
    ZRLog::log("Cool!");
}
#endif
