/*
 * Turns the server's reward JSON into changes of the player's models and into lists that the
 * reward scene reveals. getRewards empties those lists and passes each reward object through
 * RewardObject::apply, whose steps each look up their own member names, change a shared model and
 * push what was gained onto a SceneReward list. An absent member changes nothing. Amounts come
 * either as gains, added with addClamped, or as a server total that overwrites the holding.
 */
#include "net/RewardObject.h"

#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/CardListModel.h"
#include "data/model/Collection.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "data/model/ShopPricesModel.h"
#include "scenes/battle/SceneReward.h"

namespace {

using Queue = KRV::SceneReward::Queue;

constexpr int kSuperRandomKeyCount = 6;

int countOf(const Json::Value& grant) {
    return asInt(grant, "count", 0);
}

// A missing "total" reads as 0, and callers that assign it outright then set the holding to 0;
// applyTicket therefore tests for the member first.
int totalOf(const Json::Value& grant) {
    return asInt(grant, "total", 0);
}

void queueWhenPositive(Queue& queue, int amount) {
    if (amount > 0) queue.push_back(amount);
}

// {"count", "total"}: the holding becomes the total and the count is revealed even when 0; a plain
// number is a gain, added and revealed only when positive. Other forms change nothing.
void applyAmount(const Json::Value* grant, int& holding, Queue& queue) {
    if (grant == nullptr) return;
    if (grant->isObject()) {
        // The server's total wins over local arithmetic: a holding of 500 with {"count": 20,
        // "total": 515} becomes 515, not 520, and 20 is revealed.
        holding = totalOf(*grant);
        queue.push_back(countOf(*grant));
    } else if (isInteger32(*grant) && grant->asInt() > 0) {
        holding = addClamped(holding, grant->asInt());
        queue.push_back(grant->asInt());
    }
}

// {"count", optional "total"} in whatever form: a positive count is added and revealed; a "total"
// then sets the holding.
void applyTicket(const Json::Value* grant, int& holding, Queue& queue) {
    if (grant == nullptr) return;
    const int count = countOf(*grant);
    if (count > 0) holding = addClamped(holding, count);
    // Must follow the addition so that the total has the last word: holding 3 with {"count": 2,
    // "total": 9} goes to 5 and then 9, while without "total" it stays 5.
    if (hasMember(*grant, "total")) holding = totalOf(*grant);
    queueWhenPositive(queue, count);
}

// {"count"} in whatever form: a positive count is added and revealed.
void applyGain(const Json::Value* grant, int& holding, Queue& queue) {
    if (grant == nullptr) return;
    const int count = countOf(*grant);
    if (count > 0) holding = addClamped(holding, count);
    queueWhenPositive(queue, count);
}

// {"count", "total"} as an object only: the holding becomes the total; the count is revealed always,
// or only when positive.
void applyTotal(const Json::Value* grant, int& holding, Queue& queue, bool revealAlways) {
    if (grant == nullptr || !grant->isObject()) return;
    holding = totalOf(*grant);
    // For {"count": 0, "total": 4} the holding becomes 4 either way, but only revealAlways queues
    // the 0.
    if (revealAlways)
        queue.push_back(countOf(*grant));
    else
        queueWhenPositive(queue, countOf(*grant));
}

// Absent, non-integer, zero and negative values all give 0, so callers need a single test for
// "nothing gained".
int positiveIntegerOf(const Json::Value* grant) {
    if (grant == nullptr || !isInteger32(*grant)) return 0;
    return grant->asInt() > 0 ? grant->asInt() : 0;
}

// Applies f to the value, or to each element of an array of it.
template <typename Apply>
void forEachGrant(const Json::Value& grant, Apply apply) {
    if (grant.isArray()) {
        for (const Json::Value& element : grant) apply(element);
    } else {
        apply(grant);
    }
}

}  // namespace

const Json::Value* RewardObject::member(const char* name) const {
    return memberOf(value_, name);
}

// Presence decides, not form: a preferred member of an unusable form still hides the fallback.
const Json::Value* RewardObject::firstOf(const char* preferred, const char* fallback) const {
    const Json::Value* found = member(preferred);
    return found != nullptr ? found : member(fallback);
}

// Cards run before emblems. Both use try_emplace on the card list, so when a key occurs in both,
// the record from "card", marked new, is the one that stays.
void RewardObject::apply() const {
    applyCards();
    applyItems();
    applyEmblems();
    applyCurrencies();
    applySafes();
    applyFriendPointsAndBoxes();
    applyTickets();
    applyWines();
    applySuperRandomBoxes();
    applyEnvelopes();
    applyEquipTicketsAndOldStones();
    applyStones();
    applyAttendanceAndCoins();
}

void RewardObject::applyCards() const {
    const Json::Value* cards = member("card");
    if (cards == nullptr || !(cards->isObject() || cards->isArray())) return;
    forEachGrant(*cards, [](const Json::Value& element) {
        if (!element.isObject()) return;
        CardModel card;
        card.parse(element);
        card.isNew = true;
        // A card already held keeps its record; the reveal still shows it.
        CardListModel::inst().cards.try_emplace(card.key, card);
        // The list above is keyed by card.key but the collection by cardId, so the collection is
        // told even when the card was already held.
        Collection::inst().insertCard(card.cardId);
        KRV::SceneReward::cardModels.push_back(card);
    });
}

void RewardObject::applyItems() const {
    const Json::Value* items = member("item");
    if (items == nullptr || !(items->isObject() || items->isArray())) return;
    forEachGrant(*items, [](const Json::Value& element) {
        if (!element.isObject()) return;
        ItemModel item;
        item.parse(element);
        item.isNew = true;
        // An item already held under this key keeps its record; the collection and the reveal
        // still receive the item's id.
        ItemListModel::inst().items.try_emplace(item.key, item);
        Collection::inst().insertItem(item.itemId);
        KRV::SceneReward::itemIDs.push_back(item.itemId);
    });
}

void RewardObject::applyEmblems() const {
    const Json::Value* emblems = firstOf("medal", "emblem");
    if (emblems == nullptr) return;
    if (isInteger32(*emblems)) {
        const int id = emblems->asInt();
        // Ids count from 1 and the medal list from 0: id 3 gives index 2, and zero or any negative
        // id gives -1. The reveal list below keeps the id as sent.
        MedalListModel::inst().increase(id > 0 ? id - 1 : -1);
        KRV::SceneReward::medalIDs.push_back(id);
    } else if (emblems->isObject() || emblems->isArray()) {
        forEachGrant(*emblems, [this](const Json::Value& element) {
            if (element.isObject()) applyEmblem(element);
        });
    }
}

// One emblem in object form. Besides the medal itself it may carry a card and a number of random
// boxes, each optional and skipped when its form is wrong.
void RewardObject::applyEmblem(const Json::Value& emblem) const {
    const int id = asInt(emblem, "id", 0);
    MedalListModel::inst().increase(id > 0 ? id - 1 : -1);
    KRV::SceneReward::medalIDs.push_back(id);
    const Json::Value* cardValue = memberOf(emblem, "card");
    if (cardValue != nullptr && cardValue->isObject()) {
        CardModel card;
        card.parse(*cardValue);
        CardListModel::inst().cards.try_emplace(card.key, card);
        // Also kept under the emblem's id, the number as sent and not the index used for
        // increase().
        MedalListModel::inst().keepCompletedCard(id, card);
    }
    const Json::Value* boxes = memberOf(emblem, "randomBox");
    // The boxes wait in the medal list; account.randomBox is not touched here.
    if (boxes != nullptr && isInteger32(*boxes))
        MedalListModel::inst().pendingRandomBoxes.push_back(boxes->asInt());
}

void RewardObject::applyCurrencies() const {
    AccountModel& account = AccountModel::inst();
    // Both forms work for all three currencies, and gems are held in account.cash: "gem": 30 adds
    // 30, while {"count": 30, "total": 130} sets 130.
    applyAmount(firstOf("money", "gold"), account.money, KRV::SceneReward::goldValues);
    applyAmount(member("gem"), account.cash, KRV::SceneReward::gemValues);
    applyAmount(member("wine"), account.wine, KRV::SceneReward::wineValues);
}

void RewardObject::applySafes() const {
    int& boxCount = MedalListModel::inst().boxCount;
    const Json::Value* safe = member("safe");
    // A "safe" of any form rules "locker" out.
    const Json::Value* plain = safe != nullptr ? safe : member("locker");
    // An object yields 0 here, so a "safe" is handled either by this branch or by applyTotal
    // below, never by both: 2 adds two boxes, {"count": 1, "total": 5} sets five. "locker" works
    // only as a plain number.
    const int gained = positiveIntegerOf(plain);
    if (gained > 0) {
        boxCount = addClamped(boxCount, gained);
        KRV::SceneReward::safeValues.push_back(gained);
    }
    applyTotal(safe, boxCount, KRV::SceneReward::safeValues, true);
}

void RewardObject::applyFriendPointsAndBoxes() const {
    AccountModel& account = AccountModel::inst();
    // Friend points are added to account.heart without a reveal, unlike the boxes below.
    const int points = positiveIntegerOf(member("fp"));
    if (points > 0) account.heart = addClamped(account.heart, points);
    const int boxes = positiveIntegerOf(member("randomBox"));
    if (boxes > 0) {
        account.randomBox = addClamped(account.randomBox, boxes);
        KRV::SceneReward::randomBox.push_back(boxes);
    }
}

void RewardObject::applyTickets() const {
    AccountModel& account = AccountModel::inst();
    applyTicket(member("devilTicket"), account.devilTicket, KRV::SceneReward::devilTickets);
    // Silver tickets are only revealed; no holding changes here.
    if (const Json::Value* silver = member("silverTicket"))
        queueWhenPositive(KRV::SceneReward::silverTickets, countOf(*silver));
    applyTicket(member("goldTicket"), account.goldTicket, KRV::SceneReward::goldTickets);
    // Both spellings feed the same holding and both may be present. The total is applied last and
    // wins: holding 1 with a "pletinumTicket" count of 2 goes to 3, then a "platinumTicket" total
    // of 10 makes it 10.
    applyGain(member("pletinumTicket"), account.platinumTicket, KRV::SceneReward::platinumTickets);
    applyTotal(member("platinumTicket"), account.platinumTicket, KRV::SceneReward::platinumTickets, false);
}

void RewardObject::applyWines() const {
    AccountModel& account = AccountModel::inst();
    // The spelling selects the rule: "battleWine" adds its count, "BattleWine" overwrites with its
    // total. When the first is present the second is not read.
    if (const Json::Value* battleWine = member("battleWine"))
        applyGain(battleWine, account.battleWine, KRV::SceneReward::battleWines);
    else
        applyTotal(member("BattleWine"), account.battleWine, KRV::SceneReward::battleWines, true);

    if (const Json::Value* hellWine = member("hellWine")) {
        // Whatever its form: a plain number reads as count and total 0.
        account.hellWine = totalOf(*hellWine);
        queueWhenPositive(KRV::SceneReward::hellWines, countOf(*hellWine));
    } else {
        // This spelling has to be an object, and its count is revealed even when 0.
        applyTotal(member("HellWine"), account.hellWine, KRV::SceneReward::hellWines, true);
    }
}

void RewardObject::applySuperRandomBoxes() const {
    AccountModel& account = AccountModel::inst();
    if (const Json::Value* boxes = member("superRandombox"))
        applyGain(boxes, account.superRandomBox, KRV::SceneReward::superRandomBoxes);
    else
        applyTotal(member("SuperRandombox"), account.superRandomBox, KRV::SceneReward::superRandomBoxes,
                   true);

    const int key = positiveIntegerOf(member("superRandomboxKey"));
    // The range check guards the array index: key 6 sets slot 5, key 7 is dropped. The slot is a
    // flag, so a repeated key leaves it at 1 but is revealed again.
    if (key >= 1 && key <= kSuperRandomKeyCount) {
        account.superRandomKey[static_cast<std::size_t>(key - 1)] = 1;
        KRV::SceneReward::superRandomBoxKeys.push_back(key);
    }
}

void RewardObject::applyEnvelopes() const {
    AccountModel& account = AccountModel::inst();
    const Json::Value* hell = member("HellEnvelope");
    // Only the total is used for either envelope; a "count" is neither added nor revealed.
    if (hell != nullptr && hell->isObject()) account.hellgateEnvelope = totalOf(*hell);
    const Json::Value* gladiator = member("GladiatorEnvelope");
    if (gladiator != nullptr && gladiator->isObject()) account.rankingEnvelope = totalOf(*gladiator);
}

void RewardObject::applyEquipTicketsAndOldStones() const {
    AccountModel& account = AccountModel::inst();
    applyTicket(member("itemTicket"), account.itemTicket, KRV::SceneReward::equipTickets);
    applyTicket(member("_mixStoneDeprecated"), account.mixStoneDeprecated,
                KRV::SceneReward::_mixStoneDeprecated);
}

void RewardObject::applyStones() const {
    const Json::Value* stones = member("mixStone");
    if (stones == nullptr || !stones->isObject()) return;
    MixStoneCounts& held = AccountModel::inst().mixStone;
    // All four colours are overwritten, so one missing from the object becomes 0. {"red": 12,
    // "add": {"red": 2}} sets red to 12, the other three to 0, and reveals 2 red.
    held.red = asInt(*stones, "red", 0);
    held.blue = asInt(*stones, "blue", 0);
    held.green = asInt(*stones, "green", 0);
    held.yellow = asInt(*stones, "yellow", 0);
    // Used for the reveal only; these amounts are not added to the counts above.
    const Json::Value& added = memberOrNull(*stones, "add");
    queueWhenPositive(KRV::SceneReward::mixStoneRed, asInt(added, "red", 0));
    queueWhenPositive(KRV::SceneReward::mixStoneBlue, asInt(added, "blue", 0));
    queueWhenPositive(KRV::SceneReward::mixStoneGreen, asInt(added, "green", 0));
    queueWhenPositive(KRV::SceneReward::mixStoneYellow, asInt(added, "yellow", 0));
}

void RewardObject::applyAttendanceAndCoins() const {
    // Object form only for both; a count of 0 updates the holding without a reveal.
    applyTotal(member("attendanceTicket"), AttendanceModel::inst().Ticket,
               KRV::SceneReward::AttendanceTickets, false);
    applyTotal(member("newbattleCoin"), AccountModel::inst().newbattleCoin, KRV::SceneReward::battleCoin,
               false);
}

// Appends to the reveal lists without clearing them, which lets getRewards gather several rewards
// into one reveal.
void getReward(const Json::Value& value) {
    RewardObject(value).apply();
}

void getRewards(const Json::Value& value) {
    // Cleared once, before the loop and before the form is checked: elements accumulate, and a
    // null or text value leaves the lists empty instead of showing earlier rewards again.
    KRV::SceneReward::clearLists();
    ShopPricesModel::inst().matchCardOn = false;
    if (value.isArray()) {
        for (const Json::Value& element : value) getReward(element);
    } else if (value.isObject()) {
        getReward(value);
    }
}
