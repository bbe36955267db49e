/*
 * Applies the server's replies about friends, friend requests and card trades to the models the
 * client shares through inst(). Apart from inviteFriend, which only logs, the handlers pass the
 * error to checkError first, and those that change a model stop there when it reports a failure,
 * so a refused call changes nothing here. After that they read the reply's members, mostly with a
 * fallback for an absent one, and write the result into the models. The trade handlers share the
 * small helpers at the top, which keep the trade slots, the lock flags, the card holdings and the
 * currencies in step with each other.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/FriendRequestListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "data/model/TradeListModels.h"
#include "net/DefaultCallBack.h"
#include "net/ReplyLog.h"
#include "net/RewardObject.h"
#include "ui/ZRLog.h"

namespace {

// Shared by the friend replies that also carry fresh account data under "userInfo".
void takeAccount(const Json::Value& data) {
    asModel(data, "userInfo", &AccountModel::inst());
}

// --- trades -------------------------------------------------------------------------------------------

// The lock of a card on offer, in the card list and on the held card the screens draw.
void setTradeFlag(const std::string& cardKey, bool onOffer) {
    // An empty key stands for no card, as with an unused trade slot, so callers may pass one
    // without checking.
    if (cardKey.empty()) return;
    auto& cards = CardListModel::inst().cards;
    const auto listed = cards.find(cardKey);
    if (listed != cards.end()) listed->second.trade = onOffer;
    // The card list and UserInfo are looked up separately, so a card found in just one of them
    // still gets its flag there. Setting only one would let the screens and the list disagree
    // about the lock.
    if (KRV::Card* held = KRV::UserInfo::instance()->getCardByKey(cardKey)) held->trade = onOffer;
}

// Asks the card list only, and counts an empty key as not held.
bool holdsCard(const std::string& cardKey) {
    return !cardKey.empty() && CardListModel::inst().cards.count(cardKey) != 0;
}

// The reply's "pos" as one of the three trade slots; -1 when it names none.
int tradeSlot(const Json::Value& data) {
    // Positions count from 1 and slots from 0: "pos" 3 gives slot 2, while 0, 4 or an absent "pos"
    // gives -1. Callers must test for -1 before they index slotKeys.
    const int pos = asInt(data, "pos", 0);
    return pos >= 1 && pos <= TradeMyListModel::kSlotCount ? pos - 1 : -1;
}

// A card received in a trade, marked new; a card already held keeps its record.
void receiveCard(const Json::Value& data) {
    const Json::Value* value = memberOf(data, "card");
    if (value == nullptr || !value->isObject()) return;
    CardModel card;
    card.parse(*value);
    card.isNew = true;
    // try_emplace inserts only when the key is absent, so a repeated reply cannot overwrite a held
    // card or mark it new again. A card without a key is dropped, as it could not be found later.
    if (!card.key.empty()) CardListModel::inst().cards.try_emplace(card.key, card);
}

// A card the trade took away leaves every party before it leaves the holdings.
void giveAwayCard(const std::string& cardKey) {
    if (!cardKey.empty()) KRV::UserInfo::instance()->removeCardsByKey({cardKey});
}

// The reply states balances after the trade, not differences, so they are assigned and not added.
// The present value serves as the fallback: with money at 500 and no "money" in the reply, it
// stays 500. "gem" is stored as cash.
void takeCurrencies(const Json::Value& data) {
    AccountModel& account = AccountModel::inst();
    account.money = asIntIfPresent(data, "money", account.money);
    account.cash = asIntIfPresent(data, "gem", account.cash);
}

// Called once by each of the three tradeRequestBy handlers, whose replies are not read for a new
// count.
void countOfferSent() {
    int& sent = TradeMyListModel::inst().requestCount;
    sent = addClamped(sent, 1);
}

// Clears the first slot with this key and leaves the others in their places, since a slot's index
// is its position on the server less one. A card that is in no slot changes nothing.
void emptySlotHolding(const std::string& cardKey) {
    auto& slots = TradeMyListModel::inst().slotKeys;
    const auto slot = std::find(slots.begin(), slots.end(), cardKey);
    if (slot != slots.end()) slot->clear();
}

// Gives back what a withdrawn offer had put up.
void returnOffer(const TradeRequestInfoModel& offer) {
    AccountModel& account = AccountModel::inst();
    // The sign matters for gold and gems only; a card offer is unlocked whatever its amount says.
    const bool currency = offer.itemType == TradeOffer::kGold || offer.itemType == TradeOffer::kGem;
    if (currency && offer.offer.amount < 0) {
        // A refund never takes anything away: a negative amount from the server is dropped.
        ZRLog::log("trade refund ignored: negative amount %d", offer.offer.amount);
        return;
    }
    switch (offer.itemType) {
        case TradeOffer::kGold:
            // With 500 gold and an offer of 120, the account goes back to 620. The client works
            // this out itself, because tradeRemoveRequest reads no balance from the reply.
            account.money = addClamped(account.money, offer.offer.amount);
            break;
        case TradeOffer::kGem:
            account.cash = addClamped(account.cash, offer.offer.amount);
            break;
        case TradeOffer::kCard:
            setTradeFlag(offer.offer.cardKey, false);
            break;
        default:
            break;
    }
}

// Works for any record type with a seq field. Only the first match goes, and a seq that is not
// listed leaves the list as it was.
template <typename Record>
void eraseFirstWithSeq(std::vector<Record>& list, int seq) {
    const auto found =
        std::find_if(list.begin(), list.end(), [seq](const Record& record) { return record.seq == seq; });
    if (found != list.end()) list.erase(found);
}

// --- friend requests ------------------------------------------------------------------------------------

}  // namespace

// --- friends ------------------------------------------------------------------------------------------

void DefaultCallBack::friendGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    FriendListModel& friends = FriendListModel::inst();
    asModel(data, "friendList", &friends);
    // These two values stand beside "friendList" in the reply, not inside it, so they are read
    // separately from the model's own parse.
    friends.likeAllTime = asString(data, "likeAllTime", "");
    friends.codeFriendCount = asInt(data, "codeFriendCount", 0);
    takeAccount(data);
}

// The friend's like is marked as used, and the same code leaves the heart list. Either list may
// lack the code; the other is still updated.
void DefaultCallBack::friendLike(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const std::string code = asString(data, "friendCode", "");
    auto& friends = FriendListModel::inst().friends;
    const auto listed = friends.find(code);
    if (listed != friends.end()) listed->second.didUseLike = true;
    HeartListModel::inst().friends.erase(code);
}

void DefaultCallBack::friendLikeAll(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    FriendListModel& friends = FriendListModel::inst();
    friends.likeAllTime = asString(data, "likeAllTime", "");
    for (auto& entry : friends.friends) entry.second.didUseLike = true;
    HeartListModel::inst().friends.clear();
}

// Removes the friend locally by code, without waiting for a new friend list, then takes the
// account data sent along.
void DefaultCallBack::friendFarewell(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    FriendListModel::inst().friends.erase(asString(data, "friendCode", ""));
    takeAccount(data);
}

void DefaultCallBack::friendHeartList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "list", &HeartListModel::inst());
}

void DefaultCallBack::friendGetCodeFriendRewardState(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The whole reply is parsed here, not one member of it.
    CodeFriendRewardInfoListModel::inst().parse(data);
}

void DefaultCallBack::friendGetCodeFriendReward(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    if (const Json::Value* reward = memberOf(data, "reward")) getRewards(*reward);
}

void DefaultCallBack::friendQuestHelpList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const Json::Value* helped = memberOf(data, "list");
    // A reply without a proper array leaves the earlier flags standing. An empty array does pass,
    // and clears them all.
    if (helped == nullptr || !helped->isArray()) return;
    auto& friends = FriendListModel::inst().friends;
    // The list names only those who helped, so every flag is lowered before the named ones are
    // raised. If A was flagged and the reply lists just B, A ends false and B true; without this
    // pass A would stay flagged.
    for (auto& entry : friends) entry.second.didHelpQuest = false;
    for (const Json::Value& element : *helped) {
        if (!element.isString()) continue;
        const auto listed = friends.find(element.asString());
        if (listed != friends.end()) listed->second.didHelpQuest = true;
    }
}

// Success needs no change to the models, so the result of checkError is not used; the call is made
// for its shared error handling.
void DefaultCallBack::friendAddQuestHelpList(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::friendHellgateHelpList(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

void DefaultCallBack::friendAddHellgateHelpList(const std::string& error, const Json::Value& /*data*/) {
    checkError(error);
}

// --- invitations and requests -------------------------------------------------------------------------

void DefaultCallBack::inviteFriend(const std::string& /*error*/, const Json::Value& data) {
    // The screens word the invitation's codes themselves.
    ReplyLog::log("DefaultCallBack::inviteFriend data = ", data);
}

// Fills the same model as acceptGetList, though from "inviteList" instead of "list".
void DefaultCallBack::inviteGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "inviteList", &FriendRequestListModel::inst());
}

void DefaultCallBack::acceptGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "list", &FriendRequestListModel::inst());
}

void DefaultCallBack::acceptFriend(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const Json::Value* value = memberOf(data, "friend");
    if (value != nullptr && value->isObject()) {
        FriendModel newFriend;
        newFriend.parse(*value);
        // A friend already listed under this key keeps the existing record, flags included. The
        // account data below is taken even when the reply holds no usable friend.
        if (!newFriend.key.empty()) FriendListModel::inst().friends.try_emplace(newFriend.key, newFriend);
    }
    takeAccount(data);
}

void DefaultCallBack::acceptDeny(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The invitation page words the outcome itself, from the nick it kept.
    FriendRequestListModel::inst().requests.erase(asString(data, "friendCode", ""));
}

// --- trades -------------------------------------------------------------------------------------------

void DefaultCallBack::tradeMyList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "tradeList", &TradeMyListModel::inst());
}

void DefaultCallBack::tradeAcceptList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "tradeList", &TradeAcceptListModel::inst());
}

void DefaultCallBack::tradeFriendList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "tradeList", &TradeFriendListModel::inst());
}

void DefaultCallBack::tradeRequestList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "tradeList", &TradeRequestListModel::inst());
}

void DefaultCallBack::tradeResultList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "tradeList", &TradeResultListModel::inst());
}

void DefaultCallBack::tradeAdd(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int slot = tradeSlot(data);
    const std::string cardKey = asString(data, "cardKey", "");
    // Both checks come before the first write, so a bad position or a card not in the list changes
    // neither the slot nor the flag.
    if (slot < 0 || !holdsCard(cardKey)) return;
    TradeMyListModel::inst().slotKeys[static_cast<std::size_t>(slot)] = cardKey;
    setTradeFlag(cardKey, true);
}

void DefaultCallBack::tradeRemove(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int slot = tradeSlot(data);
    if (slot < 0) return;
    std::string& slotKey = TradeMyListModel::inst().slotKeys[static_cast<std::size_t>(slot)];
    // The flag must be lowered before the slot is cleared: slotKey refers to the slot itself, and
    // once it is empty the card could no longer be found. An already empty slot passes through
    // harmlessly.
    setTradeFlag(slotKey, false);
    slotKey.clear();
}

void DefaultCallBack::tradeRequestByCard(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const std::string cardKey = asString(data, "cardKey", "");
    // The offer is counted even when the card is not in the list; only the lock depends on holding
    // it.
    if (holdsCard(cardKey)) setTradeFlag(cardKey, true);
    countOfferSent();
}

void DefaultCallBack::tradeRequestByGem(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The reply gives the gems left after the offer, so nothing is subtracted here.
    AccountModel::inst().cash = asInt(data, "gem", 0);
    countOfferSent();
}

void DefaultCallBack::tradeRequestByMoney(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    AccountModel::inst().money = asInt(data, "money", 0);
    countOfferSent();
}

void DefaultCallBack::tradeRemoveRequest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int seq = asInt(data, "seq", 0);
    auto& offers = TradeRequestListModel::inst().list;
    const auto found = std::find_if(offers.begin(), offers.end(),
                                    [seq](const TradeRequestInfoModel& offer) { return offer.seq == seq; });
    if (found == offers.end()) return;
    // The refund comes before the erase because it reads the offer inside the list. As the offer
    // is then gone, a second reply with the same seq finds nothing and refunds nothing.
    returnOffer(*found);
    offers.erase(found);
}

void DefaultCallBack::tradeAccept(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    receiveCard(data);
    takeCurrencies(data);
    const std::string leaving = asString(data, "cardKey", "");
    // Without a "cardKey" no card leaves, and the received card and the balances are all there is
    // to apply.
    if (leaving.empty()) return;
    // The slot is freed along with the card, so that no slot goes on naming a card that is gone.
    emptySlotHolding(leaving);
    giveAwayCard(leaving);
}

void DefaultCallBack::tradeResultSuccessConfirm(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The confirmed result leaves the list first, whatever else the reply carries.
    eraseFirstWithSeq(TradeResultListModel::inst().list, asInt(data, "seq", 0));
    if (hasMember(data, "oldCard")) giveAwayCard(asString(data, "oldCard", ""));
    receiveCard(data);
    takeCurrencies(data);
}

void DefaultCallBack::tradeResultFailConfirm(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    eraseFirstWithSeq(TradeResultListModel::inst().list, asInt(data, "seq", 0));
    // Here "card" is the key of the player's own card, which is unlocked again; in the success
    // reply the same name holds a card object.
    setTradeFlag(asString(data, "card", ""), false);
    takeCurrencies(data);
}
