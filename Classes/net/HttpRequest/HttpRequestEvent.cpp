#include "net/HttpRequest/HttpRequestEvent.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

std::string eventPath(const std::string& action) {
    return apiPath("event", action);
}

}  // namespace

HttpConnector* Event::getBannerList(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return RequestBuilder(eventPath("event_getbannerlist"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::getBannerList", &DefaultCallBack::eventGetBannerList, target, handler);
}

HttpConnector* Event::getMainBanner(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return RequestBuilder(eventPath("event_getMainBanner"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::getMainBanner", &DefaultCallBack::eventGetMainBanner, target, handler);
}

HttpConnector* Event::getAchivementList(const std::string& loginKey, HttpCallbackDelegate* target,
                                        SEL_HttpCallback handler) {
    return RequestBuilder(eventPath("event_getAchievementList"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::getAchivementList", &DefaultCallBack::eventGetAchivementList, target,
              handler);
}

HttpConnector* Event::getAchivementReward(const std::string& loginKey, HttpCallbackDelegate* target,
                                          SEL_HttpCallback handler) {
    // The reward reply carries the achievement list again.
    return RequestBuilder(eventPath("event_getAchievementReward"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::getAchivementReward", &DefaultCallBack::eventGetAchivementList, target,
              handler);
}

HttpConnector* Event::getReviewReward(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return RequestBuilder(eventPath("event_getReviewReward"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::getReviewReward", &DefaultCallBack::eventGetReviewReward, target, handler);
}

HttpConnector* Event::getDailyMission(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return RequestBuilder(eventPath("event_getdailymission"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::getDailyMission", &DefaultCallBack::eventGetDailyMission, target, handler);
}

HttpConnector* Event::getDailyMissionReward(const std::string& loginKey, int missionId,
                                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // This one member goes without the usual prefix.
    return RequestBuilder(eventPath("event_getdailymissionreward"))
        .loginKey(loginKey)
        .integer("missionId", missionId)
        .counter()
        .send("HttpRequest::Event::getDailyMissionReward", &DefaultCallBack::eventDailyReward, target,
              handler);
}

HttpConnector* Event::openEventReward(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return RequestBuilder(eventPath("event_openeventreward"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::openEventReward", &DefaultCallBack::eventOpenEventReward, target, handler);
}

HttpConnector* Event::spinOfWheel(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return RequestBuilder(eventPath("event_spinofwheel"))
        .loginKey(loginKey)
        .counter()
        .send("HttpRequest::Event::spinOfWheel", &DefaultCallBack::eventSpinOfWheel, target, handler);
}

}  // namespace HttpRequest
