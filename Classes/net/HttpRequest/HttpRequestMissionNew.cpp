/*
 * Builds the levelled mission requests, which go to the same "mission" module as the plain ones
 * but under their own missionnew_ actions.
 */
#include "net/HttpRequest/HttpRequestMissionNew.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* MissionNew::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("mission", "missionnew_getlist", loginKey)
        .counter()
        .send("HttpRequest::MissionNew::getList", &DefaultCallBack::missionGetList, target, handler);
}

HttpConnector* MissionNew::getReward(const std::string& loginKey, int missionId, int level,
                                     HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Mission and level go as two parameters, so getReward(key, 7, 2) asks for level 2 of mission
    // 7. The reply uses the same DefaultCallBack method as Mission::getReward, so a change there
    // affects both.
    return keyedCall("mission", "missionnew_getreward", loginKey)
        .integer("goanftlfgdj_missionId", missionId)
        .integer("goanftlfgdj_level", level)
        .counter()
        .send("HttpRequest::MissionNew::getReward", &DefaultCallBack::missionGetReward, target, handler);
}

}  // namespace HttpRequest
