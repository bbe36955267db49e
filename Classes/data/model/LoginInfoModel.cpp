/*
 * Reads the login key and time from a reply and dumps them with the key masked; parse leaves
 * isLogin as it was.
 */
#include "data/model/LoginInfoModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

void LoginInfoModel::parse(const Json::Value& value) {
    key = asString(value, "key", "");
    loginTime = asString(value, "loginTime", "");
}

void LoginInfoModel::print() const {
    const ModelDump dump("LoginInfoModel");
    dump.secret("key", key);
    dump.field("loginTime", loginTime);
    dump.field("isLogin", isLogin);
}
