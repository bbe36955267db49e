/*
 * Builds and sends one request per method for the "event" module, keeping no state between calls.
 * Each method opens a builder with keyedCall from the module, an action name and the caller's
 * login key, runs it through counter() and ends with send(), whose connector pointer goes straight
 * back to the caller. send() is handed the method's qualified name as a string, a DefaultCallBack
 * member and the caller's target and handler. It has to close the chain, because it yields the
 * connector and no longer the builder.
 */
#include "net/HttpRequest/HttpRequestEvent.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Event::getBannerList(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    // The action is a plain literal that the compiler can't check against the method name, and its
    // letter case follows no single pattern: all lower case here, mixed in event_getMainBanner.
    // Copy it exactly when editing.
    return keyedCall("event", "event_getbannerlist", loginKey)
        .counter()
        .send("HttpRequest::Event::getBannerList", &DefaultCallBack::eventGetBannerList, target, handler);
}

HttpConnector* Event::getMainBanner(const std::string& loginKey, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    return keyedCall("event", "event_getMainBanner", loginKey)
        .counter()
        .send("HttpRequest::Event::getMainBanner", &DefaultCallBack::eventGetMainBanner, target, handler);
}

HttpConnector* Event::getAchivementList(const std::string& loginKey, HttpCallbackDelegate* target,
                                        SEL_HttpCallback handler) {
    // The action is spelled with "Achievement", the method, its label and its callback with
    // "Achivement". A rename of the C++ names must leave the action literal alone.
    return keyedCall("event", "event_getAchievementList", loginKey)
        .counter()
        .send("HttpRequest::Event::getAchivementList", &DefaultCallBack::eventGetAchivementList, target,
              handler);
}

// Shares its DefaultCallBack member with getAchivementList, so a change to eventGetAchivementList
// affects both requests.
HttpConnector* Event::getAchivementReward(const std::string& loginKey, HttpCallbackDelegate* target,
                                          SEL_HttpCallback handler) {
    // The reward reply carries the achievement list again.
    return keyedCall("event", "event_getAchievementReward", loginKey)
        .counter()
        .send("HttpRequest::Event::getAchivementReward", &DefaultCallBack::eventGetAchivementList, target,
              handler);
}

HttpConnector* Event::getReviewReward(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return keyedCall("event", "event_getReviewReward", loginKey)
        .counter()
        .send("HttpRequest::Event::getReviewReward", &DefaultCallBack::eventGetReviewReward, target, handler);
}

HttpConnector* Event::getDailyMission(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return keyedCall("event", "event_getdailymission", loginKey)
        .counter()
        .send("HttpRequest::Event::getDailyMission", &DefaultCallBack::eventGetDailyMission, target, handler);
}

// missionId goes to the builder without a range check: a call with 7 adds a member "missionId" of
// 7 ahead of the counter.
HttpConnector* Event::getDailyMissionReward(const std::string& loginKey, int missionId,
                                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // This one member goes without the usual prefix.
    return keyedCall("event", "event_getdailymissionreward", loginKey)
        .integer("missionId", missionId)
        .counter()
        .send("HttpRequest::Event::getDailyMissionReward", &DefaultCallBack::eventDailyReward, target,
              handler);
}

HttpConnector* Event::openEventReward(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return keyedCall("event", "event_openeventreward", loginKey)
        .counter()
        .send("HttpRequest::Event::openEventReward", &DefaultCallBack::eventOpenEventReward, target, handler);
}

HttpConnector* Event::spinOfWheel(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    // No argument describes the spin, so this differs from the other plain calls just in its
    // action, label and callback.
    return keyedCall("event", "event_spinofwheel", loginKey)
        .counter()
        .send("HttpRequest::Event::spinOfWheel", &DefaultCallBack::eventSpinOfWheel, target, handler);
}

}  // namespace HttpRequest
