/*
 * Builds the daily dungeon requests, where the entry call sends the level and a later call reports
 * how the fight ended. Both outcomes go through one shared helper that prepares the request, after
 * which each public function picks its own default callback. The level is sent only on entry, so
 * the report carries no level.
 */
#include "net/HttpRequest/HttpRequestDayDungeon.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Returns the builder by value because it is a local object. The counter is already applied, so
// clear and fail go straight to send and must not add it again.
RequestBuilder attackEnd(const std::string& loginKey, bool won) {
    RequestBuilder call = keyedCall("dailydungeon", "dailydungeon_attackEnd", loginKey);
    // The result of this chain is dropped, so it relies on flag and counter changing call itself.
    call.flag("clear", won).counter();
    return call;
}

}  // namespace

HttpConnector* DayDungeon::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return keyedCall("dailydungeon", "dailydungeon_getInfo", loginKey)
        .counter()
        .send("HttpRequest::DayDungeon::getList", &DefaultCallBack::daydungeonList, target, handler);
}

// The member is plain "level", without the prefix that the other modules put before their member
// names.
HttpConnector* DayDungeon::attack(const std::string& loginKey, int level, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return keyedCall("dailydungeon", "dailydungeon_attack", loginKey)
        .integer("level", level)
        .counter()
        .send("HttpRequest::DayDungeon::attack", &DefaultCallBack::daydungeonAttack, target, handler);
}

// Passes true for the clear flag and uses daydungeonClear as the default callback, so a win is
// handled apart from a defeat although the action is the same.
HttpConnector* DayDungeon::clear(const std::string& loginKey, HttpCallbackDelegate* target,
                                 SEL_HttpCallback handler) {
    return attackEnd(loginKey, true)
        .send("HttpRequest::DayDungeon::clear", &DefaultCallBack::daydungeonClear, target, handler);
}

// Sends the same action as clear with the flag false; the separate call name and default callback
// keep the two outcomes apart on this side.
HttpConnector* DayDungeon::fail(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return attackEnd(loginKey, false)
        .send("HttpRequest::DayDungeon::fail", &DefaultCallBack::daydungeonFail, target, handler);
}

HttpConnector* DayDungeon::getRewardList(const std::string& loginKey, HttpCallbackDelegate* target,
                                         SEL_HttpCallback handler) {
    return keyedCall("dailydungeon", "dailydungeon_getRewardTable", loginKey)
        .counter()
        .send("HttpRequest::DayDungeon::getRewardList", &DefaultCallBack::daydungeonReward, target, handler);
}

}  // namespace HttpRequest
