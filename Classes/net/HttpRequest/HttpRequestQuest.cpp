/*
 * Builds and sends the quest module's requests. Two file-local helpers lay down the shared start
 * of the body, and each public method picks an action, adds its own members, then the request
 * counter, and hands over to send() with its call name and its DefaultCallBack handler. The
 * caller's target and handler pass through unchanged, and the HttpConnector pointer from send() is
 * returned as is. Nothing is stored between calls.
 */
#include "net/HttpRequest/HttpRequestQuest.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Path and login key, then the quest id.
RequestBuilder questCall(const std::string& action, const std::string& loginKey, int questId) {
    // Kept in a local because integer() is used here for its effect on the builder; its result is
    // dropped, whereas the public methods chain on it.
    RequestBuilder call = keyedCall("quest", action, loginKey);
    call.integer("goanftlfgdj_questId", questId);
    return call;
}

// The members every quest call but the item pick-up sends.
RequestBuilder stageCall(const std::string& action, const std::string& loginKey, int world, int questId) {
    RequestBuilder call = questCall(action, loginKey, questId);
    // The world follows the quest id in the body although it comes first in the parameters: world
    // 2 and quest 7 go out as questId 7, then worldId 2. Both are plain ints, so arguments given
    // in the wrong order still compile.
    call.integer("goanftlfgdj_worldId", world);
    return call;
}

}  // namespace

HttpConnector* Quest::attack(const std::string& loginKey, int world, int questId,
                             HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return stageCall("quest_attack", loginKey, world, questId)
        .counter()
        .send("HttpRequest::Quest::attack", &DefaultCallBack::questAttack, target, handler);
}

// The friend codes go between the world id and the counter, which stays the last member added
// before sending.
HttpConnector* Quest::attackBoss(const std::string& loginKey, int world, int questId,
                                 const std::vector<std::string>& friendCodes, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return stageCall("quest_attackboss", loginKey, world, questId)
        .numbered("goanftlfgdj_friendCode", friendCodes)
        .counter()
        .send("HttpRequest::Quest::attackBoss", &DefaultCallBack::questAttackBoss, target, handler);
}

HttpConnector* Quest::clear(const std::string& loginKey, int world, int questId, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    return stageCall("quest_clear", loginKey, world, questId)
        .counter()
        .send("HttpRequest::Quest::clear", &DefaultCallBack::questClear, target, handler);
}

// Sends the same members as clear; only the action and the reply handler tell a lost stage from a
// won one.
HttpConnector* Quest::fail(const std::string& loginKey, int world, int questId, HttpCallbackDelegate* target,
                           SEL_HttpCallback handler) {
    return stageCall("quest_fail", loginKey, world, questId)
        .counter()
        .send("HttpRequest::Quest::fail", &DefaultCallBack::questFail, target, handler);
}

HttpConnector* Quest::continueQuest(const std::string& loginKey, int world, int questId,
                                    HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return stageCall("quest_continuequest", loginKey, world, questId)
        .counter()
        .send("HttpRequest::Quest::continueQuest", &DefaultCallBack::questContinueQuest, target, handler);
}

// Starts from questCall, not stageCall, because here the scene index stands between the quest id
// and the world id. Going through stageCall would put the world before the scene.
HttpConnector* Quest::getItem(const std::string& loginKey, int world, int questId, int sceneIndex,
                              HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return questCall("quest_getitem", loginKey, questId)
        .integer("goanftlfgdj_sceneIndex", sceneIndex)
        .integer("goanftlfgdj_worldId", world)
        .counter()
        .send("HttpRequest::Quest::getItem", &DefaultCallBack::questGetItem, target, handler);
}

}  // namespace HttpRequest
