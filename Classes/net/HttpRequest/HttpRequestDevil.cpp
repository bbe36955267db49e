/*
 * Builds the requests of a devil's castle run: entering it, reporting a floor as cleared or
 * failed, and continuing. The run's id is not kept here, so the caller holds it and passes it in
 * for each report.
 */
#include "net/HttpRequest/HttpRequestDevil.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

// No seq is passed, unlike in clear and fail. freePlay goes as a flag beside the mode, so both
// ways of entering share one action.
HttpConnector* Devil::firstAttack(const std::string& loginKey, int mode, bool freePlay,
                                  HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return keyedCall("devil", "devil_attack", loginKey)
        .integer("goanftlfgdj_devilMode", mode)
        .flag("goanftlfgdj_freePlay", freePlay)
        .counter()
        .send("HttpRequest::Devil::firstAttack", &DefaultCallBack::devilAttack, target, handler);
}

// seq and floor are neighbouring ints, so the compiler does not catch a swap; run 812 on floor 5
// is passed as 812, 5.
HttpConnector* Devil::clear(const std::string& loginKey, int seq, int floor, HttpCallbackDelegate* target,
                            SEL_HttpCallback handler) {
    return keyedCall("devil", "devil_clear", loginKey)
        .integer("goanftlfgdj_seq", seq)
        .integer("goanftlfgdj_floor", floor)
        .counter()
        .send("HttpRequest::Devil::clear", &DefaultCallBack::devilClear, target, handler);
}

// Only the run is named; the floor of the defeat is not sent.
HttpConnector* Devil::fail(const std::string& loginKey, int seq, HttpCallbackDelegate* target,
                           SEL_HttpCallback handler) {
    return keyedCall("devil", "devil_fail", loginKey)
        .integer("goanftlfgdj_seq", seq)
        .counter()
        .send("HttpRequest::Devil::fail", &DefaultCallBack::devilFail, target, handler);
}

// The reverse of fail: the floor is sent and the run's id is not. The action is named "continue",
// unlike the function.
HttpConnector* Devil::revive(const std::string& loginKey, int floor, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return keyedCall("devil", "devil_continue", loginKey)
        .integer("goanftlfgdj_floor", floor)
        .counter()
        .send("HttpRequest::Devil::revive", &DefaultCallBack::devilRevive, target, handler);
}

}  // namespace HttpRequest
