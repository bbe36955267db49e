/*
 * Looks up and removes owned cards and keeps the party seats in step with them. Seats hold card
 * keys, while each party's card ids and force are derived from those keys and the card list. A
 * seat change therefore goes through seat(), which ends in refresh(); writing into the array from
 * seats() directly leaves the derived values stale. Pointers from card() point into the card list,
 * so removeCard() makes them invalid.
 */
#include "host/server/world/Holdings.h"

namespace krvserver {

namespace {
constexpr const char* kParties[] = {"questParty", "hellgateParty", "battleParty"};
}

Json::Value* Holdings::card(const std::string& key) {
    Json::Value& list = world_.cards["cardList"];
    // An empty key marks an empty seat, so it must not match a card.
    if (key.empty() || !list.isArray()) return nullptr;
    for (Json::Value& owned : list)
        if (owned.isObject() && owned["key"].isString() && owned["key"].asString() == key) return &owned;
    return nullptr;
}

bool Holdings::removeCard(const std::string& key) {
    Json::Value& list = world_.cards["cardList"];
    if (!card(key)) return false;
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& owned : list)
        if (!(owned.isObject() && owned["key"].isString() && owned["key"].asString() == key))
            kept.append(owned);
    // Replaced before the seats are cleared, so the recomputed force no longer finds the card.
    list = kept;
    for (const char* party : kParties) {
        const int slot = seatOf(party, key);
        if (slot >= 0) seat(party, slot, "");
    }
    return true;
}

Json::Value& Holdings::seats(const char* party) {
    Json::Value& slots = world_.parties[party]["party"]["slot"];
    if (!slots.isArray()) slots = Json::Value(Json::arrayValue);
    return slots;
}

int Holdings::seatOf(const char* party, const std::string& key) {
    const Json::Value& slots = seats(party);
    for (Json::ArrayIndex i = 0; i < slots.size(); ++i)
        if (slots[i].isString() && slots[i].asString() == key) return static_cast<int>(i);
    return -1;
}

void Holdings::seat(const char* party, int slot, const std::string& key) {
    Json::Value& slots = seats(party);
    // The array does not grow here: a slot beyond its size is ignored.
    if (slot < 0 || static_cast<Json::ArrayIndex>(slot) >= slots.size()) return;
    slots[static_cast<Json::ArrayIndex>(slot)] = key;
    refresh(party);
}

void Holdings::refresh(const char* party) {
    Json::Value& inner = world_.parties[party]["party"];
    const Json::Value& slots = seats(party);
    Json::Value ids(Json::arrayValue);
    int force = 0;
    for (const Json::Value& key : slots) {
        const Json::Value* owned = key.isString() ? card(key.asString()) : nullptr;
        // Empty seats and unowned keys give id 0, keeping ids aligned with seats.
        ids.append(owned ? (*owned)["cardId"].asInt() : 0);
        if (owned && (*owned)["force"].isInt()) force += (*owned)["force"].asInt();
    }
    if (inner.isMember("ids")) inner["ids"] = ids;
    inner["force"] = force;
}

}  // namespace krvserver
