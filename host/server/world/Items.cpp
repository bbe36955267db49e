// The item calls: wearing an item in a card's slot, taking it off, and selling items. An item a
// card wears leaves the item list and lives in the card's "itemSlot1"/"itemSlot2" with what it
// needs to come back (its key, values and price).
#include <set>
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

int intMember(const Json::Value& value, const char* name, int fallback) {
    const Json::Value& member = memberOf(value, name);
    return member.isInt() ? member.asInt() : fallback;
}

Json::Value& itemList(WorldState& world) {
    if (!world.items.isObject()) world.items = Json::Value(Json::objectValue);
    Json::Value& list = world.items["itemList"];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    return list;
}

// The master values of an item id, from the seed's table; null when it has none.
const Json::Value* masterOf(WorldState& world, int itemId) {
    const Json::Value& master = memberOf(world.part("item")["master"], std::to_string(itemId).c_str());
    return master.isObject() ? &master : nullptr;
}

// Items granted by other calls carry only key and id: their class, values and price come from the
// master table, and an item nobody wears has an empty "cardKey".
void complete(WorldState& world, Json::Value& item) {
    if (!item.isObject()) return;
    const Json::Value* master = masterOf(world, intMember(item, "itemId", 0));
    for (const char* name : {"itemClass", "atk", "hp", "price"})
        if (!item[name].isInt()) item[name] = master ? intMember(*master, name, 0) : 0;
    if (!item["cardKey"].isString()) item["cardKey"] = "";
}

void completeAll(WorldState& world) {
    for (Json::Value& item : itemList(world)) complete(world, item);
}

int indexOfItem(Json::Value& list, const std::string& key) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
        if (list[i].isObject() && list[i]["key"].isString() && list[i]["key"].asString() == key)
            return static_cast<int>(i);
    return -1;
}

void removeAt(Json::Value& list, int index) {
    Json::Value removed;
    list.removeIndex(static_cast<Json::ArrayIndex>(index), &removed);
}

int money(WorldState& world, int paid) {
    const int total = intMember(world.profile, "money", 0) + paid;
    world.profile["money"] = total;
    return total;
}

// The slot number 1 or 2 of the form; 0 for anything else.
int slotOf(const FormBody& form) {
    const std::string text = form.get("goanftlfgdj_slotIndex");
    if (text == "1") return 1;
    if (text == "2") return 2;
    return 0;
}

std::string slotName(int slot) {
    return "itemSlot" + std::to_string(slot);
}

bool slotHolds(const Json::Value& card, int slot) {
    return intMember(memberOf(card, slotName(slot).c_str()), "itemId", 0) != 0;
}

std::string setItem(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int slot = slotOf(form);
    Json::Value* card = Holdings(world).card(form.get("goanftlfgdj_cardKey"));
    Json::Value& list = itemList(world);
    const int index = indexOfItem(list, form.get("goanftlfgdj_itemKey"));
    if (slot == 0 || !card || index < 0 || slotHolds(*card, slot)) return Envelope::error(kWorldRefused);
    complete(world, list[index]);
    const Json::Value item = list[index];
    if (!item["cardKey"].asString().empty()) return Envelope::error(kWorldRefused);
    Json::Value worn(Json::objectValue);
    worn["itemId"] = intMember(item, "itemId", 0);
    worn["atk"] = intMember(item, "atk", 0);
    worn["hp"] = intMember(item, "hp", 0);
    worn["itemKey"] = item["key"];
    worn["itemClass"] = intMember(item, "itemClass", 0);
    worn["price"] = intMember(item, "price", 0);
    worn["seq"] = intMember(item, "seq", 0);
    (*card)[slotName(slot)] = worn;
    removeAt(list, index);
    Json::Value data(Json::objectValue);
    data["card"] = *card;
    data["item"] = item["key"];
    return Envelope::ok(data);
}

// A worn item the seed put on a card has no key of its own yet: it gets one from the card and slot.
std::string keyOfWorn(WorldState& world, const Json::Value& worn, const std::string& cardKey, int slot) {
    const Json::Value& key = memberOf(worn, "itemKey");
    if (key.isString() && !key.asString().empty()) return key.asString();
    std::string made = "w" + cardKey + "_" + std::to_string(slot);
    while (indexOfItem(itemList(world), made) >= 0) made += "x";
    return made;
}

std::string removeItem(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int slot = slotOf(form);
    const std::string cardKey = form.get("goanftlfgdj_cardKey");
    Json::Value* card = Holdings(world).card(cardKey);
    if (slot == 0 || !card || !slotHolds(*card, slot)) return Envelope::error(kWorldRefused);
    const Json::Value worn = (*card)[slotName(slot)];
    Json::Value item(Json::objectValue);
    item["key"] = keyOfWorn(world, worn, cardKey, slot);
    item["itemId"] = intMember(worn, "itemId", 0);
    for (const char* name : {"itemClass", "atk", "hp", "price", "seq"})
        if (worn[name].isInt()) item[name] = worn[name];
    item["cardKey"] = "";
    complete(world, item);
    itemList(world).append(item);
    Json::Value empty(Json::objectValue);
    empty["itemId"] = 0;
    empty["atk"] = 0;
    empty["hp"] = 0;
    (*card)[slotName(slot)] = empty;
    Json::Value data(Json::objectValue);
    data["card"] = *card;
    data["item"] = item;
    return Envelope::ok(data);
}

// The price of an unworn item of the list, or -1 when the key names none or a worn one.
int priceOfSellable(WorldState& world, const std::string& key) {
    Json::Value& list = itemList(world);
    const int index = indexOfItem(list, key);
    if (index < 0) return -1;
    complete(world, list[index]);
    if (!list[index]["cardKey"].asString().empty()) return -1;
    return intMember(list[index], "price", 0);
}

std::string sell(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const std::string key = form.get("goanftlfgdj_itemKey");
    const int price = priceOfSellable(world, key);
    if (price < 0) return Envelope::error(kWorldRefused);
    removeAt(itemList(world), indexOfItem(itemList(world), key));
    Json::Value data(Json::objectValue);
    data["itemId"] = key;  // the sold item's key, as the game reads it
    data["money"] = money(world, price);
    return Envelope::ok(data);
}

std::string sells(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (int n = 1;; ++n) {
        const std::string name = "goanftlfgdj_itemKey" + std::to_string(n);
        if (!form.has(name)) break;
        const std::string key = form.get(name);
        if (seen.insert(key).second) keys.push_back(key);
    }
    if (keys.empty()) return Envelope::error(kWorldRefused);
    int paid = 0;
    // One unknown or worn item refuses the whole sale.
    for (const std::string& key : keys) {
        const int price = priceOfSellable(world, key);
        if (price < 0) return Envelope::error(kWorldRefused);
        paid += price;
    }
    Json::Value sold(Json::arrayValue);
    for (const std::string& key : keys) {
        removeAt(itemList(world), indexOfItem(itemList(world), key));
        sold.append(key);
    }
    Json::Value data(Json::objectValue);
    data["itemList"] = sold;
    data["money"] = money(world, paid);
    return Envelope::ok(data);
}

void addItems(WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
    completeAll(world);
    if (data.isMember("itemList")) data["itemList"] = world.items;
}

}  // namespace

WorldModule itemModule() {
    WorldModule module;
    module.name = "item";
    module.routes = {{WorldModule::path("card", "card_setitem"), setItem},
                     {WorldModule::path("card", "card_removeitem"), removeItem},
                     {WorldModule::path("item", "item_sell"), sell},
                     {WorldModule::path("item", "item_sells"), sells}};
    module.addToUserInfos = addItems;
    return module;
}

}  // namespace krvserver
