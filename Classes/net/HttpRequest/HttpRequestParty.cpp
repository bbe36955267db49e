/*
 * Sends the requests that read and change the quest, hell-gate and battle parties, and brings the
 * replies to seat changes back to the holdings. Small builder helpers give the three parties the
 * same parameters, so their public methods differ in action, label and callback. For a seat
 * change, installSeatSender gives UserInfo a function that leads to sendSeatChange, which stores
 * the reply function in a relay and picks the party and action. The relay then serves as the
 * request's target, and its callback removes it from the shared list before running the reply.
 */
#include "net/HttpRequest/HttpRequestParty.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/UserInfo.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// Carries one seat change's reply back to the holdings. It lives until that reply has run; a reply
// that never comes leaves it waiting, so the oldest waiting ones are dropped beyond a bound.
class SeatReplyRelay : public HttpCallbackDelegate {
  public:
    // Takes the reply function by value and moves it in, so the relay is its sole holder until the
    // answer arrives.
    explicit SeatReplyRelay(KRV::PartySeatReply onReply) : onReply_(std::move(onReply)) {}

    void ncbSeatChange(const std::string& error, const Json::Value& data);

  private:
    // Run at most once: the callback moves it out, and a relay dropped earlier destroys it without
    // running it.
    KRV::PartySeatReply onReply_;
};

// Limits the list, not the sending: a change beyond the bound still goes out, at the cost of the
// oldest relay.
constexpr std::size_t kMaxWaitingSeatChanges = 64;

// The one list of waiting relays, created on first use and shared by the functions that add,
// remove, count and clear them.
std::vector<std::unique_ptr<SeatReplyRelay>>& waitingRelays() {
    // Kept past exit: a relay's destructor reaches the connector registry.
    static auto* relays = new std::vector<std::unique_ptr<SeatReplyRelay>>();
    return *relays;
}

// Returns a plain pointer for use as the request's target while the list keeps ownership. The list
// holds unique_ptrs, so growing or shifting it moves the pointers and not the relays, and the
// returned address stays valid until that relay is removed.
SeatReplyRelay* addRelay(KRV::PartySeatReply onReply) {
    auto& relays = waitingRelays();
    // Making room first keeps the size at 64 or less: with 64 waiting, the front one goes, leaving
    // 63, and the new one brings it back to 64. The reply function of the dropped relay is never
    // called.
    if (relays.size() >= kMaxWaitingSeatChanges) relays.erase(relays.begin());
    relays.push_back(std::make_unique<SeatReplyRelay>(std::move(onReply)));
    return relays.back().get();
}

void SeatReplyRelay::ncbSeatChange(const std::string& error, const Json::Value& /*data*/) {
    // The function must leave the relay first, because the erase below destroys onReply_ together
    // with the rest of the object.
    KRV::PartySeatReply onReply = std::move(onReply_);
    auto& relays = waitingRelays();
    // This relay is destroyed here; nothing of it is touched afterwards.
    std::erase_if(relays,
                  [this](const std::unique_ptr<SeatReplyRelay>& relay) { return relay.get() == this; });
    // Called last, when the list is settled, so a reply that starts another seat change can add
    // its relay without disturbing the erase. An empty reply function is allowed and skipped.
    if (onReply) onReply(error);
}

// Fixes the module name for the party requests. It doesn't apply counter(), so the callers must do
// so once their parameters are in.
RequestBuilder partyCall(const std::string& action, const std::string& loginKey) {
    const RequestBuilder call = keyedCall("party", action, loginKey);
    return call;
}

// Already includes counter(), as do the remove, swap and set-all helpers; their callers go
// straight to send(), and adding counter() there would apply it twice.
RequestBuilder setCall(const std::string& action, const std::string& loginKey, int pos,
                       const std::string& cardKey) {
    RequestBuilder call = partyCall(action, loginKey);
    // The chain changes the local builder itself, which is why its result is ignored and `call` is
    // returned.
    call.integer("goanftlfgdj_pos", pos).text("goanftlfgdj_cardKey", cardKey).counter();
    return call;
}

// Names the seat but no card: whatever sits at that position is what gets removed.
RequestBuilder removeCall(const std::string& action, const std::string& loginKey, int pos) {
    RequestBuilder call = partyCall(action, loginKey);
    call.integer("goanftlfgdj_pos", pos).counter();
    return call;
}

// Both seats travel in one request, so a swap never passes through a state where one of them has
// been emptied by a separate call.
RequestBuilder swapCall(const std::string& action, const std::string& loginKey, int pos1, int pos2) {
    RequestBuilder call = partyCall(action, loginKey);
    call.integer("goanftlfgdj_pos1", pos1).integer("goanftlfgdj_pos2", pos2).counter();
    return call;
}

RequestBuilder setAllCall(const std::string& action, const std::string& loginKey,
                          const std::vector<std::string>& cardKeys) {
    RequestBuilder call = partyCall(action, loginKey);
    // The card keys go out in the order of the vector, under one base name. Their number isn't
    // checked against the size of a party.
    call.numbered("goanftlfgdj_cardKey", cardKeys).counter();
    return call;
}

// Turns a seat request into the matching public call. A swap reads both positions, a set reads the
// position and card key, and a removal reads the position alone, so the other fields may stay
// unset.
HttpConnector* sendQuestSeat(const KRV::PartySeatRequest& request, HttpCallbackDelegate* target,
                             SEL_HttpCallback handler) {
    using Action = KRV::PartySeatRequest::Action;
    const std::string& key = request.loginKey;
    if (request.action == Action::Swap)
        return Party::swapQuest(key, request.position, request.otherPosition, target, handler);
    if (request.action == Action::Set)
        return Party::setQuest(key, request.position, request.cardKey, target, handler);
    // The fallback: an action that is neither Swap nor Set ends up as a removal, so a new action
    // needs its own test above this line.
    return Party::removeQuest(key, request.position, target, handler);
}

// Same choice as sendQuestSeat, but for the hell-gate party; a new action has to be added to all
// three of these functions.
HttpConnector* sendHellgateSeat(const KRV::PartySeatRequest& request, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    using Action = KRV::PartySeatRequest::Action;
    const std::string& key = request.loginKey;
    if (request.action == Action::Swap)
        return Party::swapHellgate(key, request.position, request.otherPosition, target, handler);
    if (request.action == Action::Set)
        return Party::setHellgate(key, request.position, request.cardKey, target, handler);
    return Party::removeHellgate(key, request.position, target, handler);
}

HttpConnector* sendBattleSeat(const KRV::PartySeatRequest& request, HttpCallbackDelegate* target,
                              SEL_HttpCallback handler) {
    using Action = KRV::PartySeatRequest::Action;
    const std::string& key = request.loginKey;
    if (request.action == Action::Swap)
        return Party::swapBattle(key, request.position, request.otherPosition, target, handler);
    if (request.action == Action::Set)
        return Party::setBattle(key, request.position, request.cardKey, target, handler);
    // Here too, removal is what remains once Swap and Set are ruled out.
    return Party::removeBattle(key, request.position, target, handler);
}

}  // namespace

// --- quest party ------------------------------------------------------------------------------------

HttpConnector* Party::getQuest(const std::string& loginKey, HttpCallbackDelegate* target,
                               SEL_HttpCallback handler) {
    // Reading a party uses partyCall directly, so counter() is applied here and not in a helper.
    return partyCall("party_getquest", loginKey)
        .counter()
        .send("HttpRequest::Party::getQuest", &DefaultCallBack::partyGetQuest, target, handler);
}

HttpConnector* Party::setQuest(const std::string& loginKey, int pos, const std::string& cardKey,
                               HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // The helper has filled in the seat, the card key and the counter; what is left is the label
    // and callback that mark this as the quest party.
    return setCall("party_setquest", loginKey, pos, cardKey)
        .send("HttpRequest::Party::setQuest", &DefaultCallBack::partySetQuest, target, handler);
}

HttpConnector* Party::removeQuest(const std::string& loginKey, int pos, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return removeCall("party_removequest", loginKey, pos)
        .send("HttpRequest::Party::removeQuest", &DefaultCallBack::partyRemoveQuest, target, handler);
}

HttpConnector* Party::swapQuest(const std::string& loginKey, int pos1, int pos2, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return swapCall("party_swapquest", loginKey, pos1, pos2)
        .send("HttpRequest::Party::swapQuest", &DefaultCallBack::partySwapQuest, target, handler);
}

HttpConnector* Party::setQuestAll(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                                  HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Replaces seat-by-seat calls with one request for the whole line-up.
    return setAllCall("party_setquestall", loginKey, cardKeys)
        .send("HttpRequest::Party::setQuestAll", &DefaultCallBack::partySetQuestAll, target, handler);
}

// --- hell-gate party --------------------------------------------------------------------------------

HttpConnector* Party::getHellgate(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return partyCall("party_gethellgate", loginKey)
        .counter()
        .send("HttpRequest::Party::getHellgate", &DefaultCallBack::partyGetHellgate, target, handler);
}

HttpConnector* Party::setHellgate(const std::string& loginKey, int pos, const std::string& cardKey,
                                  HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return setCall("party_sethellgate", loginKey, pos, cardKey)
        .send("HttpRequest::Party::setHellgate", &DefaultCallBack::partySetHellgate, target, handler);
}

HttpConnector* Party::removeHellgate(const std::string& loginKey, int pos, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    return removeCall("party_removehellgate", loginKey, pos)
        .send("HttpRequest::Party::removeHellgate", &DefaultCallBack::partyRemoveHellgate, target, handler);
}

HttpConnector* Party::swapHellgate(const std::string& loginKey, int pos1, int pos2,
                                   HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    // Positions keep the order given: swapHellgate(key, 1, 4) sends pos1 as 1 and pos2 as 4.
    return swapCall("party_swaphellgate", loginKey, pos1, pos2)
        .send("HttpRequest::Party::swapHellgate", &DefaultCallBack::partySwapHellgate, target, handler);
}

HttpConnector* Party::setHellgateAll(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                                     HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return setAllCall("party_sethellgateall", loginKey, cardKeys)
        .send("HttpRequest::Party::setHellgateAll", &DefaultCallBack::partySetHellgateAll, target, handler);
}

// --- battle party -----------------------------------------------------------------------------------

HttpConnector* Party::getBattle(const std::string& loginKey, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler) {
    return partyCall("party_getbattle", loginKey)
        .counter()
        .send("HttpRequest::Party::getBattle", &DefaultCallBack::partyGetBattle, target, handler);
}

HttpConnector* Party::setBattle(const std::string& loginKey, int pos, const std::string& cardKey,
                                HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return setCall("party_setbattle", loginKey, pos, cardKey)
        .send("HttpRequest::Party::setBattle", &DefaultCallBack::partySetBattle, target, handler);
}

HttpConnector* Party::removeBattle(const std::string& loginKey, int pos, HttpCallbackDelegate* target,
                                   SEL_HttpCallback handler) {
    return removeCall("party_removebattle", loginKey, pos)
        .send("HttpRequest::Party::removeBattle", &DefaultCallBack::partyRemoveBattle, target, handler);
}

HttpConnector* Party::swapBattle(const std::string& loginKey, int pos1, int pos2,
                                 HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return swapCall("party_swapbattle", loginKey, pos1, pos2)
        .send("HttpRequest::Party::swapBattle", &DefaultCallBack::partySwapBattle, target, handler);
}

HttpConnector* Party::setBattleAll(const std::string& loginKey, const std::vector<std::string>& cardKeys,
                                   HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return setAllCall("party_setbattleall", loginKey, cardKeys)
        .send("HttpRequest::Party::setBattleAll", &DefaultCallBack::partySetBattleAll, target, handler);
}

// --- the holdings' seat changes ---------------------------------------------------------------------

void Party::installSeatSender() {
    // The lambda captures nothing, so it can be kept for any length of time. It ignores the
    // returned connector, as the holdings learn the outcome through onReply.
    KRV::UserInfo::setPartySeatSender([](const KRV::PartySeatRequest& request, KRV::PartySeatReply onReply) {
        sendSeatChange(request, std::move(onReply));
    });
}

// The result of the change comes through onReply, not through the returned connector.
HttpConnector* Party::sendSeatChange(const KRV::PartySeatRequest& request, KRV::PartySeatReply onReply) {
    // The relay has to be in the list before the request is sent, so that its callback can find
    // and remove it.
    SeatReplyRelay* relay = addRelay(std::move(onReply));
    // This selector names a method of SeatReplyRelay, so it must be paired with a relay as target
    // and with no other delegate.
    const SEL_HttpCallback toRelay = httpcallback_selector(SeatReplyRelay::ncbSeatChange);
    switch (request.party) {
        case KRV::PartySeatRequest::Party::Quest:
            return sendQuestSeat(request, relay, toRelay);
        case KRV::PartySeatRequest::Party::Hellgate:
            return sendHellgateSeat(request, relay, toRelay);
        case KRV::PartySeatRequest::Party::Battle:
            return sendBattleSeat(request, relay, toRelay);
    }
    // Reached by a party value outside the three cases, for which no request is built.
    return nullptr;
}

// Counts changes still waiting for an answer, from 0 to 64. A change stops counting just before
// its reply function runs.
std::size_t Party::pendingSeatChanges() {
    return waitingRelays().size();
}

// Drops the waiting relays without running their replies, so whoever started those changes hears
// nothing more about them.
void Party::reset() {
    waitingRelays().clear();
}

}  // namespace HttpRequest
