/*
 * Keeps the held cards, items, stones and gold in step with the server's replies. Cards and items
 * live in maps by record key, which identifies one owned copy, while the collection is told the
 * cardId or itemId. Handlers that carry a changed record overwrite the held one; the addReceived
 * steps add without overwriting and mark the record as new. Sale handlers remove what was sold and
 * then set the gold to the total in the reply. The shared steps are members of DefaultCallBack,
 * and the battle replies use the mission count one too.
 */
#include <array>
#include <string>
#include <vector>

#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/Collection.h"
#include "data/model/ItemListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/StoneModel.h"
#include "net/DefaultCallBack.h"
#include "net/ReplyLog.h"
#include "scenes/cards/SceneMyPageCardList.h"

namespace {

// Sale replies carry the gold after the sale; a missing or malformed member reads 0.
int goldAfterSale(const Json::Value& data) {
    return asInt(data, "money", 0);
}

// Replaces all four counts, so a colour the reply leaves out becomes 0: {"red": 3} gives 3, 0, 0,
// 0.
void takeAccountStones(const Json::Value& mixStone) {
    MixStoneCounts& stones = AccountModel::inst().mixStone;
    stones.red = asInt(mixStone, "red", 0);
    stones.blue = asInt(mixStone, "blue", 0);
    stones.green = asInt(mixStone, "green", 0);
    stones.yellow = asInt(mixStone, "yellow", 0);
}

void takeSaleStones(const Json::Value& paid) {
    std::array<int, 4>& stones = KRV::SceneMyPageCardList::mixStoneForSale;
    // The order is fixed: index 0 is red, 1 blue, 2 green, 3 yellow. Readers of the array depend
    // on it.
    stones = {asInt(paid, "red", 0), asInt(paid, "blue", 0), asInt(paid, "green", 0),
              asInt(paid, "yellow", 0)};
}

// Replaces the held record of the card, or adds it; anything but an object is no card.
void storeCardRecord(const Json::Value& card) {
    if (!card.isObject()) return;
    CardModel record;
    record.parse(card);
    // Overwrites on purpose of freshness: the reply's record is newer than the held one, so
    // try_emplace would keep stale data.
    CardListModel::inst().cards.insert_or_assign(record.key, record);
}

void storeItemRecord(const Json::Value& item) {
    if (!item.isObject()) return;
    ItemModel record;
    record.parse(item);
    ItemListModel::inst().items.insert_or_assign(record.key, record);
}

}  // namespace

// --- shared steps ---------------------------------------------------------------------------------

void DefaultCallBack::addReceivedCard(const Json::Value& card) {
    if (!card.isObject()) return;
    CardModel record;
    record.parse(card);
    // Set after parse so that nothing read from the reply can undo it.
    record.isNew = true;
    // If the key is already held, the old record stays untouched and is not marked new again.
    CardListModel::inst().cards.try_emplace(record.key, record);
    // Runs even when the key was already held, and takes the cardId, not the key of this copy.
    Collection::inst().insertCard(record.cardId);
}

void DefaultCallBack::addReceivedItem(const Json::Value& item) {
    if (!item.isObject()) return;
    ItemModel record;
    record.parse(item);
    record.isNew = true;
    // As with cards, a key already held keeps its present record, with its isNew flag unchanged.
    ItemListModel::inst().items.try_emplace(record.key, record);
    Collection::inst().insertItem(record.itemId);
}

void DefaultCallBack::removeConsumedCard(const std::string& key) {
    // Wraps the key in a one-element list, so a single card leaves by the same UserInfo call that
    // cardSells uses for many.
    KRV::UserInfo::instance()->removeCardsByKey({key});
}

void DefaultCallBack::takeMissionCount(const Json::Value& data) {
    const Json::Value* mission = memberOf(data, "mission");
    // Only an integer changes the count; a reply without "mission" keeps the held number.
    if (mission != nullptr && isInteger32(*mission))
        MissionNewList::inst().newMissionCount = mission->asInt();
}

// Accepts "mission" in two forms: true gives 1 and false gives 0, while a number such as 3 goes on
// to takeMissionCount and is stored as it is.
void DefaultCallBack::takeCompletedMission(const Json::Value& data) {
    const Json::Value* mission = memberOf(data, "mission");
    if (mission != nullptr && mission->isBool()) {
        MissionNewList::inst().newMissionCount = mission->asBool() ? 1 : 0;
        return;
    }
    takeMissionCount(data);
}

// --- cards ----------------------------------------------------------------------------------------

void DefaultCallBack::cardGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "cardList", &CardListModel::inst());
}

void DefaultCallBack::cardSells(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int gold = goldAfterSale(data);
    KRV::UserInfo::instance()->removeCardsByKey(asStringList(data, "cardList"));
    // The two stone members differ: "mixStone" replaces the account's holdings, "paymentMixStone"
    // is what this sale paid and goes to the card list scene. Either may be absent.
    if (const Json::Value* mixStone = memberOf(data, "mixStone")) takeAccountStones(*mixStone);
    if (const Json::Value* paid = memberOf(data, "paymentMixStone")) takeSaleStones(*paid);
    // The gold is a total, not a gain: an account with 500 and a reply of 650 ends at 650.
    AccountModel::inst().money = gold;
}

void DefaultCallBack::cardSell(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int gold = goldAfterSale(data);
    // "cardId" carries the sold card's key, not its master id.
    removeConsumedCard(asString(data, "cardId", ""));
    AccountModel::inst().money = gold;
}

void DefaultCallBack::cardSetItem(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    if (const Json::Value* card = memberOf(data, "card")) storeCardRecord(*card);
    // The item now sits in the card's slot.
    const std::string itemKey = asString(data, "item", "");
    // An empty key means the reply named no item. Erasing a key that is not held does nothing.
    if (!itemKey.empty()) ItemListModel::inst().items.erase(itemKey);
}

void DefaultCallBack::cardRemoveItem(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    if (const Json::Value* card = memberOf(data, "card")) storeCardRecord(*card);
    // The item comes back as a full record rather than a key, because cardSetItem erased it from
    // the list when it went into the slot.
    if (const Json::Value* item = memberOf(data, "item")) storeItemRecord(*item);
}

void DefaultCallBack::cardCollection(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    ReplyLog::log("", data);
}

void DefaultCallBack::cardFindMonster(const std::string& error, const Json::Value& data) {
    // Found on the way, so a failure is not worth a dialog.
    if (!error.empty()) return;
    Collection::inst().insertMonster(asInt(data, "monsterId", 0));
}

void DefaultCallBack::cardAddStartSet(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "cardList", &CardListModel::inst());
    // Marks every held card once the list has been read, so the whole starting set shows as new.
    for (auto& [key, card] : CardListModel::inst().cards) card.isNew = true;
    AccountModel::inst().cash = asInt(data, "gem", 0);
}

// --- items ----------------------------------------------------------------------------------------

void DefaultCallBack::itemGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "itemList", &ItemListModel::inst());
}

void DefaultCallBack::itemSells(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int gold = goldAfterSale(data);
    // Erasing by key ignores unknown or repeated keys, so a list that names an item twice does no
    // harm.
    for (const std::string& key : asStringList(data, "itemList")) ItemListModel::inst().items.erase(key);
    AccountModel::inst().money = gold;
}

void DefaultCallBack::itemSell(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int gold = goldAfterSale(data);
    // "itemId" carries the sold item's key.
    ItemListModel::inst().items.erase(asString(data, "itemId", ""));
    AccountModel::inst().money = gold;
}

// --- stones ---------------------------------------------------------------------------------------

void DefaultCallBack::stoneGetList(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    asModel(data, "list", &StoneModel::inst());
}

void DefaultCallBack::stoneSet(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int pos = asInt(data, "pos", 0);
    // Positions count from 1, so 1 maps to slots[0] and kSlotCount to the last slot. A missing
    // "pos" reads 0 and is rejected here, before it could become index -1.
    if (pos < 1 || pos > StoneModel::kSlotCount) return;
    StoneModel::inst().slots[static_cast<std::size_t>(pos - 1)] = asInt(data, "stoneId", 0);
}

void DefaultCallBack::stoneUnset(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    const int pos = asInt(data, "pos", 0);
    if (pos < 1 || pos > StoneModel::kSlotCount) return;
    // Zero stands for an empty slot; stoneSet stores the same value when "stoneId" is missing.
    StoneModel::inst().slots[static_cast<std::size_t>(pos - 1)] = 0;
}
