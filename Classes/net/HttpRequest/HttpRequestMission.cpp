/*
 * Builds the mission module's requests: the list, one reward, or every reward at once. A login key
 * goes in through keyedCall, a mission id is added where one is needed, and after counter() the
 * request goes to send() with its DefaultCallBack method and the caller's own target and handler.
 */
#include "net/HttpRequest/HttpRequestMission.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Mission::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return keyedCall("mission", "mission_getlist", loginKey)
        .counter()
        .send("HttpRequest::Mission::getList", &DefaultCallBack::missionGetList, target, handler);
}

HttpConnector* Mission::getReward(const std::string& loginKey, int missionId, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("mission", "mission_getreward", loginKey)
        .integer("goanftlfgdj_missionId", missionId)
        .counter()
        .send("HttpRequest::Mission::getReward", &DefaultCallBack::missionGetReward, target, handler);
}

HttpConnector* Mission::getAllReward(const std::string& loginKey, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    // Carries no mission id: the action string alone tells this claim from that of getReward.
    return keyedCall("mission", "mission_getallreward", loginKey)
        .counter()
        .send("HttpRequest::Mission::getAllReward", &DefaultCallBack::missionGetAllReward, target, handler);
}

}  // namespace HttpRequest
