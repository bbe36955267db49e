#include "data/model/AccountModel.h"
#include "data/model/ReplyAccess.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequestAddress.h"
#include "net/ResourceDocu.h"
#include "net/RewardObject.h"
#include "platform/engine/system/Clock.h"
#include "scenes/battle/SceneReward.h"
#include "ui/ZRLog.h"

// The log-in's whole player state. For now it takes what the request pipeline itself depends on: the
// account, the request counter, the server's resource version, the content host and the attendance
// reward.
void DefaultCallBack::accountGetUserInfos(const std::string& error, const Json::Value& data) {
    // The data goes along so that a lost session's own message can be shown.
    if (checkError(error, data)) return;
    KRV::SceneReward::clearLists();

    HttpRequest::ResourceDocu& resources = HttpRequest::ResourceDocu::inst();
    const Json::Value* resourceVersion = memberOf(data, "resourceVersion");
    if (resourceVersion != nullptr && isInteger32(*resourceVersion)) {
        ZRLog::log("accountGetUserInfos() - resourceVersion : %d", resourceVersion->asInt());
        resources.setServerVer(resourceVersion->asInt());
    }
    const Json::Value* attendance = memberOf(data, "attendance");
    if (attendance != nullptr && attendance->isObject()) getRewards(*attendance);

    AccountModel& account = AccountModel::inst();
    asModel(data, "userInfo", &account);
    account.lastSyncTime = g2d::Clock::nowSeconds();
    account.startTime = asString(data, "startTime", "");
    account.maxLevel = asInt(data, "maxLevel", 0);

    account.reqseq = asIntIfPresent(data, "reqseq", account.reqseq);
    if (hasMember(data, "resip") || hasMember(data, "resport")) {
        resources.setResourceHost(asStringIfPresent(data, "resip", resources.getResourceHost()),
                                  asIntIfPresent(data, "resport", resources.getResourcePort()));
    }
    ZRLog::log("[ServerAddr] ip : %s, port : %d, res_ip : %s, res_port : %d",
               HttpRequest::Address::getHost().c_str(), HttpRequest::Address::getPort(),
               resources.getResourceHost().c_str(), resources.getResourcePort());
    account.roundTrip = static_cast<int>(g2d::Clock::nowSeconds() - account.requestTime);
}
