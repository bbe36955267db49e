/*
 * Applies the replies to shop purchases: it adds what was bought, fills the SceneReward queues
 * that show it, and overwrites the account's balances with the server's. Most handlers run
 * checkError first, so a refused purchase changes nothing, then empty the queues, take in the
 * goods and finally the balances. Goods arrive in two ways: as a "reward" object handed to
 * getRewards, or as card and item lists that the receive helpers add one by one. Balances also
 * come in two ways, and the choice matters: replaceWhenPresent keeps the held value when a member
 * is missing, while always writes 0. Many packs only forward to another handler, so a change to
 * shopDevilTicket, shopGachapon or shopNewCardPack5 reaches all that forward to it.
 */
#include <algorithm>
#include <array>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "data/model/RewardModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "data/model/ShopPricesModel.h"
#include "net/DefaultCallBack.h"
#include "net/RewardObject.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneShop.h"
#include "ui/ZRFlurry.h"

using KRV::SceneReward;

namespace {

// Returns a reference, so its fields can be passed on as the int& that replaceWhenPresent and
// takeConsumableBuy write to.
AccountModel& account() {
    return AccountModel::inst();
}

// Balance members carry the holding after the purchase. A member that is missing, or is no number,
// leaves the held value: there is nothing to replace it with.
void replaceWhenPresent(const Json::Value& data, const char* member, int& balance) {
    // The value replaces the balance and is not added to it: with 500 held and 320 in the reply,
    // 320 remains. A number that does not fit 32 bits is treated like a missing one.
    const Json::Value* value = memberOf(data, member);
    if (value != nullptr && isInteger32(*value)) balance = value->asInt();
}

// Members the purchase always reports: missing or malformed reads 0.
int always(const Json::Value& data, const char* member) {
    // Use this only where the reply is sure to carry the member, since the held balance is lost
    // otherwise: 500 held and no member gives 0.
    return asInt(data, member, 0);
}

// The reply's "gem" is the account's cash; gold is the separate money field.
void takeGem(const Json::Value& data) {
    replaceWhenPresent(data, "gem", account().cash);
}

// The consumable buys reveal nothing, so the queues are emptied for the screen.
void takeConsumableBuy(const Json::Value& data, const char* member, int& held) {
    // held is the account's own field, passed by reference, and receives the new holding, not the
    // amount bought.
    SceneReward::clearLists();
    replaceWhenPresent(data, member, held);
    takeGem(data);
}

void takeGemAndGold(const Json::Value& data) {
    takeGem(data);
    replaceWhenPresent(data, "money", account().money);
}

// A reward purchase reveals only what its "reward" grants; without one the reveal is empty.
void revealReward(const Json::Value& data) {
    // Clearing first is essential: getRewards fills these queues, and the other order would throw
    // away what was just granted.
    SceneReward::clearLists();
    if (const Json::Value* reward = memberOf(data, "reward")) getRewards(*reward);
}

// Keeps the event and parameter names the same for the premium chests, so only the text of the
// purchase differs.
void reportCardPurchase(const char* what) {
    ZRFlurry::EventLogParameter("SHOP", "BUY CARD", what);
}

// The caller picks the jackpot: silver for the normal chest, gold for the premium ones. A reply
// without "jackpotInfo" leaves it as it was.
void parseJackpot(const Json::Value& data, JackPotEvent& jackpot) {
    if (const Json::Value* info = memberOf(data, "jackpotInfo")) jackpot.parse(*info);
}

// A received card as it is revealed: the reply's record, marked new.
CardModel revealedCard(const Json::Value& card) {
    CardModel record;
    record.parse(card);
    // Set after the parse, so the mark holds whatever the reply says about the card.
    record.isNew = true;
    return record;
}

// Adds every card of "cardList" and queues each record (and its id, when asked); anything but an
// object is no card.
void receiveCards(const Json::Value& data, bool queueIds, RewardModel* recorded = nullptr) {
    const Json::Value* cards = memberOf(data, "cardList");
    if (cards == nullptr || !cards->isArray()) return;
    for (const Json::Value& card : *cards) {
        if (!card.isObject()) continue;
        // Adding the card to the player's collection and showing it are separate steps, so a card
        // is owned even when its id is not queued. With queueIds set, cardIDs and cardModels grow
        // together, and the same position in both means the same card.
        DefaultCallBack::addReceivedCard(card);
        const CardModel record = revealedCard(card);
        if (queueIds) SceneReward::cardIDs.push_back(record.cardId);
        SceneReward::cardModels.push_back(record);
        // Appends without clearing, so the caller has to empty the RewardModel first.
        if (recorded != nullptr) recorded->cards.push_back(record);
    }
}

// Works like receiveCards, but only the id is queued, as no item record goes to SceneReward. With
// queueIds false and nothing recorded, the items are added to the account's holdings and nothing
// is shown.
void receiveItems(const Json::Value& data, bool queueIds, RewardModel* recorded = nullptr) {
    const Json::Value* items = memberOf(data, "itemList");
    if (items == nullptr || !items->isArray()) return;
    for (const Json::Value& item : *items) {
        if (!item.isObject()) continue;
        DefaultCallBack::addReceivedItem(item);
        ItemModel record;
        record.parse(item);
        record.isNew = true;
        if (queueIds) SceneReward::itemIDs.push_back(record.itemId);
        if (recorded != nullptr) recorded->items.push_back(record);
    }
}

// The single card of a chest, added and (when asked) queued for the reveal.
void receiveOneCard(const Json::Value& data, bool queue) {
    const Json::Value* card = memberOf(data, "card");
    if (card == nullptr || !card->isObject()) return;
    DefaultCallBack::addReceivedCard(*card);
    // Only the card's record is queued, not its id, unlike receiveCards when ids are asked for.
    if (queue) SceneReward::cardModels.push_back(revealedCard(*card));
}

// The daily pull is used up whatever the member says.
void closeDailySurpriseWhenPresent(const Json::Value& data) {
    // Even a member that says true closes the pull; only a missing one leaves the flag alone.
    if (hasMember(data, "dailySurprise")) account().dailySurprise = false;
}

// "dollar" is the older name of the gem balance; "gem" wins when both are there.
void takeCurrencyBuy(const Json::Value& data) {
    // The order gives "gem" the last word: dollar 100 with gem 90 ends at 90, while dollar 100
    // alone ends at 100.
    replaceWhenPresent(data, "dollar", account().cash);
    replaceWhenPresent(data, "gem", account().cash);
    replaceWhenPresent(data, "money", account().money);
}

void takePremiumChestEnd(const Json::Value& data) {
    // A reply without "gem" sets the balance to 0, and one without "randomTwiceEvent" ends the
    // event.
    account().cash = always(data, "gem");
    KRV::SceneShop::israndomTwiceEvent = asBool(data, "randomTwiceEvent", false);
    parseJackpot(data, ShopPricesModel::inst().goldPackJackpot);
}

// Several premium chests at once: cards and items revealed with their ids, and the wine they add.
void receivePremiumChests(const Json::Value& data, const char* what) {
    reportCardPurchase(what);
    SceneReward::clearLists();
    receiveCards(data, true);
    receiveItems(data, true);
    const Json::Value* wine = memberOf(data, "wine");
    if (wine != nullptr && isInteger32(*wine)) {
        // Wine is a gain here and is added, unlike the balances that replace: 40 held and 5
        // received make 45, and the 5 is queued for the reveal.
        account().wine = addClamped(account().wine, wine->asInt());
        SceneReward::wineValues.push_back(wine->asInt());
    }
    takePremiumChestEnd(data);
}

void takeSuperRandomKeys(const Json::Value& data) {
    const Json::Value* keys = memberOf(data, "skeys");
    if (keys == nullptr || !keys->isArray()) return;
    std::array<int, 6>& held = account().superRandomKey;
    // Bounded by both sizes: four keys fill the first four slots and leave the last two as they
    // were, and of eight keys only the first six are read. An entry that is no integer stores 0.
    const std::size_t count = std::min<std::size_t>(keys->size(), held.size());
    for (std::size_t i = 0; i < count; ++i)
        held[i] = integerOrZero((*keys)[static_cast<Json::ArrayIndex>(i)]);
}

}  // namespace

// --- prices ---------------------------------------------------------------------------------------

void DefaultCallBack::shopGetPrices(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    ShopNewPricesModel::inst().parse(data);
}

// A store order granted (or granted before): the reply carries the gem balance after it.
// The store's orders tell the player about their own errors (one alert for an order kept, one for a
// refused receipt); only a lost session takes the shared road to a new log-in.
void DefaultCallBack::shopBuyGem(const std::string& error, const Json::Value& data) {
    if (!error.empty()) {
        // Other codes end here silently and the balance stays unchanged. The reply data goes along
        // to checkError, which the other shop handlers do not pass.
        if (endsSession(error)) checkError(error, data);
        return;
    }
    // This reply names the balance "cash", where the pack handlers read "gem". A missing member
    // keeps the held balance.
    replaceWhenPresent(data, "cash", account().cash);
}

// --- reward purchases -----------------------------------------------------------------------------

void DefaultCallBack::shopDevilTicket(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The reward is taken in before the balance, so the server's "gem" figure is the one that
    // stands at the end, even if the reward itself touched the gems.
    revealReward(data);
    takeGem(data);
}

void DefaultCallBack::shopGoodDealPack(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopThiefPack(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopMagePack(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopArcherPack(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopWarriorPack(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopEmeraldPack1(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopPlatinumPack4(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopSpecialPack(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopCardPack(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopCrazyGold(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopCrazyWine(const std::string& error, const Json::Value& data) {
    shopDevilTicket(error, data);
}

void DefaultCallBack::shopStartPack(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    takeGem(data);
    // Reached only after a successful purchase, so a refused one keeps the pack on offer.
    ShopPricesModel::inst().startPackAvailable = false;  // bought once, never offered again
}

void DefaultCallBack::shopPlatinumPack1(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    takeGem(data);
    // The key is spelled "pletinumTicket", unlike the account field. A reply without exactly that
    // key leaves the tickets as they are.
    replaceWhenPresent(data, "pletinumTicket", account().platinumTicket);
}

void DefaultCallBack::shopGachapon(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    // Unlike shopDevilTicket this also takes "money", so it suits packs whose reply may report
    // either balance.
    takeGemAndGold(data);
}

void DefaultCallBack::shopFavoriteItemPack(const std::string& error, const Json::Value& data) {
    shopGachapon(error, data);
}

void DefaultCallBack::shopFavoriteCardPack(const std::string& error, const Json::Value& data) {
    shopGachapon(error, data);
}

void DefaultCallBack::shopSpecialEtcPack(const std::string& error, const Json::Value& data) {
    shopGachapon(error, data);
}

void DefaultCallBack::shopSpecialWinePack(const std::string& error, const Json::Value& data) {
    shopGachapon(error, data);
}

void DefaultCallBack::shopSRPack(const std::string& error, const Json::Value& data) {
    shopGachapon(error, data);
}

void DefaultCallBack::shopURPack(const std::string& error, const Json::Value& data) {
    shopGachapon(error, data);
}

void DefaultCallBack::shopGoldItemPack(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    takeGemAndGold(data);
    // The ticket count left after the purchase; a reply that does not mention it keeps the held
    // count.
    replaceWhenPresent(data, "itemTicket", account().itemTicket);
}

void DefaultCallBack::shopPlatinumItemPack(const std::string& error, const Json::Value& data) {
    shopGoldItemPack(error, data);
}

void DefaultCallBack::shopSilverItemPack(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    takeGemAndGold(data);
    replaceWhenPresent(data, "itemTicket", account().itemTicket);
    // The silver packs also take a completed mission from the reply, which the gold and platinum
    // packs do not.
    takeCompletedMission(data);
}

void DefaultCallBack::shopGoldCardPack(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    takeGemAndGold(data);
    replaceWhenPresent(data, "goldTicket", account().goldTicket);
}

void DefaultCallBack::shopPlatinumCardPack(const std::string& error, const Json::Value& data) {
    shopGoldCardPack(error, data);
}

void DefaultCallBack::shopSilverCardPack(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    takeGemAndGold(data);
    replaceWhenPresent(data, "goldTicket", account().goldTicket);
    // Besides tickets, this pack can change the hearts and use up the daily pull; each of these is
    // touched only when the reply names it.
    replaceWhenPresent(data, "heart", account().heart);
    closeDailySurpriseWhenPresent(data);
    takeCompletedMission(data);
}

void DefaultCallBack::shopRankingEnvelope(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    // Both envelope handlers read the same key, "ticket", but store it in different fields, so
    // they cannot share one handler. Neither takes a gem balance.
    replaceWhenPresent(data, "ticket", account().rankingEnvelope);
}

void DefaultCallBack::shopHellgateEnvelope(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    replaceWhenPresent(data, "ticket", account().hellgateEnvelope);
}

void DefaultCallBack::shopRandomBox(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Logged only after the error check, so refused openings are not counted.
    ZRFlurry::EventLogParameter("SHOP", "BUY CARD", "USE RANDOM BOX");
    revealReward(data);
    replaceWhenPresent(data, "randombox", account().randomBox);
}

void DefaultCallBack::shopSuperRandomBox(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    replaceWhenPresent(data, "sbox", account().superRandomBox);
    // The keys are updated along with the box count, slot by slot, before the gem balance is
    // taken.
    takeSuperRandomKeys(data);
    takeGem(data);
}

void DefaultCallBack::shopEquipPack(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    revealReward(data);
    // All three balances are overwritten without a presence test, so a missing one becomes 0. The
    // ticket key is "itemticket" in lower case here, while the item packs read "itemTicket"; JSON
    // keys are case-sensitive.
    account().money = always(data, "money");
    account().cash = always(data, "gem");
    account().itemTicket = always(data, "itemticket");
}

// The whole data is the reward object; its gem member is the balance, not a gain to reveal.
void DefaultCallBack::shopNewCardPack5(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    SceneReward::clearLists();
    getRewards(data);
    // Has to follow getRewards, so that the balance in the reply replaces whatever was made of
    // "gem" as a reward. The gem queue is cleared last for the same reason: a balance of 900 would
    // otherwise be shown as 900 gems won.
    account().cash = always(data, "gem");
    SceneReward::gemValues.clear();
}

void DefaultCallBack::shopNewCardPack1(const std::string& error, const Json::Value& data) {
    shopNewCardPack5(error, data);
}

// --- chests that fill the reveal themselves -------------------------------------------------------

void DefaultCallBack::shopNormalChest1(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    SceneReward::clearLists();
    // Cards and items are queued with their ids. The chest reports gold and hearts but no gem
    // balance, so cash is not touched.
    receiveCards(data, true);
    receiveItems(data, true);
    account().money = always(data, "money");
    account().heart = always(data, "heart");
    closeDailySurpriseWhenPresent(data);
    parseJackpot(data, ShopPricesModel::inst().silverPackJackpot);
}

void DefaultCallBack::shopPremiumChest10(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The text passed on is the logged label only; the number of cards comes from the reply's
    // list.
    receivePremiumChests(data, "BUY 10 CARD");
}

void DefaultCallBack::shopPremiumChest41(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    receivePremiumChests(data, "BUY 4 CARD");
}

void DefaultCallBack::shopPremiumChest1(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    reportCardPurchase("BUY 1 CARD");
    RewardModel& recorded = RewardModel::inst();
    // The RewardModel keeps its own copy of this chest's contents, and the receive helpers only
    // append to it, so what an earlier purchase left is removed first.
    recorded.cards.clear();
    recorded.items.clear();
    recorded.medals.clear();
    recorded.money = recorded.gem = recorded.wine = 0;
    SceneReward::clearLists();
    receiveCards(data, true, &recorded);
    receiveItems(data, true, &recorded);
    account().cash = always(data, "gem");
    // The single chest can be paid with a ticket, so the ticket count is taken when the reply
    // carries it.
    replaceWhenPresent(data, "goldTicket", account().goldTicket);
    takePremiumChestEnd(data);
}

void DefaultCallBack::shopCardChest5(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    SceneReward::clearLists();
    // The records are queued without their ids, so cardIDs stays empty after the clear above.
    receiveCards(data, false);
    account().cash = always(data, "dollar");
}

void DefaultCallBack::shopCardChestByMoney(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    SceneReward::clearLists();
    // Cleared first and then queued, so the reveal holds this one card, or nothing when the reply
    // has no card object.
    receiveOneCard(data, true);
    account().money = always(data, "money");
}

// --- purchases that touch no reveal ---------------------------------------------------------------

void DefaultCallBack::shopCardChest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Passing false adds the card without queuing it, and since the queues are not cleared either,
    // a reveal still waiting there is left intact.
    receiveOneCard(data, false);
    account().cash = always(data, "dollar");
}

void DefaultCallBack::shopFriendCardChest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    receiveOneCard(data, false);
    // Paid in friend points, so only that balance is overwritten; a reply without it sets the
    // points to 0.
    account().friendPoint = always(data, "friendPoint");
}

void DefaultCallBack::shopItemChest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The items are added to the account's holdings but their ids are not queued.
    receiveItems(data, false);
    account().cash = always(data, "dollar");
}

void DefaultCallBack::shopMedalBox(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // Only the box count and the gem balance change; no medal is added here.
    MedalListModel::inst().boxCount = always(data, "boxCount");
    account().cash = always(data, "dollar");
}

void DefaultCallBack::shopMatchCard(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeGem(data);
}

void DefaultCallBack::shopGold(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeCurrencyBuy(data);
}

void DefaultCallBack::shopWine(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The wine is overwritten even when missing from the reply, which makes it 0, while the gem
    // and gold balances that follow are kept when missing.
    account().wine = always(data, "wine");
    takeCurrencyBuy(data);
}

void DefaultCallBack::shopHellWine(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // The wine field is written directly by the helper, which also empties the reveal queues and
    // takes the gem balance.
    takeConsumableBuy(data, "hellWine", account().hellWine);
}

void DefaultCallBack::shopBattleWine(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeConsumableBuy(data, "battleWine", account().battleWine);
}

void DefaultCallBack::shopBattleCoin(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    takeConsumableBuy(data, "battleCoin", account().newbattleCoin);
}

// Reveals nothing either; its count is no longer kept.
void DefaultCallBack::shopMixStone(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    SceneReward::clearLists();
    if (hasMember(data, "mixStone")) account().mixStoneDeprecated = asInt(data, "_mixStoneDeprecated", 0);
    takeGem(data);
}
