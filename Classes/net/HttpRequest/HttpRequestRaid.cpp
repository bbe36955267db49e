/*
 * Builds and sends the hell-gate raid requests. Each method opens a keyed request, appends what
 * identifies the raid, adds the counter and passes the finished body to send() with the matching
 * DefaultCallBack handler. A raid is opened by boss id and level, and the later calls name it by
 * its raid key instead. The file keeps no raid state, so the caller has to hold that key and the
 * last sequence number between calls.
 */
#include "net/HttpRequest/HttpRequestRaid.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Fixes the module name to "raid" for the calls below. The local is const, yet the builder is
// returned by value, so callers get a modifiable one and can go on chaining members.
RequestBuilder raidCall(const std::string& action, const std::string& loginKey) {
    const RequestBuilder call = keyedCall("raid", action, loginKey);
    return call;
}

}  // namespace

HttpConnector* Raid::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    return raidCall("raid_getlist", loginKey)
        .counter()
        .send("HttpRequest::Raid::getList", &DefaultCallBack::raidGetList, target, handler);
}

// Same body as getList and getResultList, so the action alone tells the server which list is
// wanted.
HttpConnector* Raid::getRewardList(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return raidCall("raid_getrewardlist", loginKey)
        .counter()
        .send("HttpRequest::Raid::getRewardList", &DefaultCallBack::raidGetRewardList, target, handler);
}

// Boss id and level take the place of the raid key that the other attack calls send. Both are
// ints, so swapped arguments would compile unnoticed.
HttpConnector* Raid::firstAttack(const std::string& loginKey, int bossId, int level,
                                 HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return raidCall("raid_firstattack", loginKey)
        .integer("goanftlfgdj_bossId", bossId)
        .integer("goanftlfgdj_level", level)
        .counter()
        .send("HttpRequest::Raid::firstAttack", &DefaultCallBack::raidFirstAttack, target, handler);
}

HttpConnector* Raid::attack(const std::string& loginKey, const std::string& raidKey,
                            HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return raidCall("raid_attack", loginKey)
        .text("goanftlfgdj_raidKey", raidKey)
        .counter()
        .send("HttpRequest::Raid::attack", &DefaultCallBack::raidAttack, target, handler);
}

// Damage is sent before lastSeq: 1200 damage with entry 15 already known gives damage 1200, then
// lastSeq 15. Neither value is checked or clamped here.
HttpConnector* Raid::turnOver(const std::string& loginKey, const std::string& raidKey, int damage,
                              int lastSeq, HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return raidCall("raid_turnover", loginKey)
        .text("goanftlfgdj_raidKey", raidKey)
        .integer("goanftlfgdj_damage", damage)
        .integer("goanftlfgdj_lastSeq", lastSeq)
        .counter()
        .send("HttpRequest::Raid::turnOver", &DefaultCallBack::raidTurnOver, target, handler);
}

// Its members match those of attack, the raid key and the counter, so the two differ only by
// action and handler.
HttpConnector* Raid::firstAttackEnd(const std::string& loginKey, const std::string& raidKey,
                                    HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return raidCall("raid_firstattackend", loginKey)
        .text("goanftlfgdj_raidKey", raidKey)
        .counter()
        .send("HttpRequest::Raid::firstAttackEnd", &DefaultCallBack::raidFirstAttackEnd, target, handler);
}

// Leaves raidCall aside because that helper fixes the module. The action keeps its raid_ prefix
// all the same, and the reply goes to a raid handler.
HttpConnector* Raid::useHeart(const std::string& loginKey, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    // The heart refill lives in the battle module on the server.
    return keyedCall("battle", "raid_chargehellgaugebyheart", loginKey)
        .counter()
        .send("HttpRequest::Raid::useHeart", &DefaultCallBack::raidUseHeart, target, handler);
}

HttpConnector* Raid::getResultList(const std::string& loginKey, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return raidCall("raid_getresultlist", loginKey)
        .counter()
        .send("HttpRequest::Raid::getResultList", &DefaultCallBack::raidGetResultList, target, handler);
}

}  // namespace HttpRequest
