/*
 * Works out which card sets are in force for each party from the cards seated there. Seeding
 * stores the set table in the "party" part; each request for effects reads that table, turns the
 * party's seated keys into card ids through the card list, and keeps the sets whose category fits
 * and whose pairs are met. The result is not stored, so a reply must be built after a seat change
 * to show it.
 */
#include "host/server/world/PartySets.h"

#include <set>

namespace krvserver {

namespace {

// Set categories: 1 world boss, 2 hell gate, 3 quest, 4 battle, 5 every party.
constexpr int kEveryParty = 5;

// Ties a list of the reply to the party whose seats count for it and the set category it takes.
struct EffectList {
    const char* name;
    const char* seats;
    int category;
};

// The hell boss is fought with the hell-gate party.
constexpr EffectList kLists[] = {{"quest", "questParty", 3},
                                 {"hellgate", "hellgateParty", 2},
                                 {"battle", "battleParty", 4},
                                 {"hellboss", "hellgateParty", 1}};

// Seats hold card keys while sets name card ids, so each key is looked up in the card list. Empty
// seats and keys without a card add nothing, and two cards with the same id count once.
std::set<int> seatedIds(WorldState& world, const char* seats) {
    std::set<int> ids;
    const Json::Value& keys = memberOf(memberOf(world.parties, seats), "party")["slot"];
    const Json::Value& cards = memberOf(world.cards, "cardList");
    if (!keys.isArray() || !cards.isArray()) return ids;
    for (const Json::Value& key : keys) {
        if (!key.isString() || key.asString().empty()) continue;
        for (const Json::Value& owned : cards)
            if (owned.isObject() && owned["key"] == key && owned["cardId"].isInt())
                ids.insert(owned["cardId"].asInt());
    }
    return ids;
}

int intOf(const Json::Value& record, const char* member) {
    const Json::Value& value = memberOf(record, member);
    return value.isInt() ? value.asInt() : 0;
}

// Every member pair [first, second] with a first card has one of its two cards seated.
bool inForce(const Json::Value& set, const std::set<int>& seated) {
    const Json::Value& pairs = memberOf(set, "pairs");
    if (!pairs.isArray() || pairs.empty()) return false;
    bool anyMember = false;
    for (const Json::Value& pair : pairs) {
        const int first = pair.isArray() && pair.size() > 0 && pair[0].isInt() ? pair[0].asInt() : 0;
        const int second = pair.isArray() && pair.size() > 1 && pair[1].isInt() ? pair[1].asInt() : 0;
        if (first == 0) continue;
        anyMember = true;
        // The second card is an alternative to the first: pairs [10, 11] and [12, 0] are met by 11
        // and 12 seated, but not by 10 and 11.
        if (!seated.count(first) && !(second != 0 && seated.count(second))) return false;
    }
    // Stays false when no pair names a first card, so a set without members is never in force.
    return anyMember;
}

Json::Value effectOf(const Json::Value& set) {
    Json::Value effect(Json::objectValue);
    effect["key"] = intOf(set, "key");
    effect["category"] = intOf(set, "category");
    effect["type"] = intOf(set, "type");
    effect["grade"] = intOf(set, "grade");
    effect["parameter"] = intOf(set, "parameter");
    effect["cards"] = Json::Value(Json::arrayValue);
    for (const Json::Value& pair : memberOf(set, "pairs")) {
        Json::Value card(Json::objectValue);
        // Names the pair's first card even when the second one is seated; a pair without a first
        // card keeps its place with id 0.
        card["id"] = pair.isArray() && pair.size() > 0 && pair[0].isInt() ? pair[0].asInt() : 0;
        effect["cards"].append(card);
    }
    return effect;
}

}  // namespace

void PartySets::seed(WorldState& world, const Json::Value& sets) {
    // Anything but an array leaves the stored table as it was.
    if (sets.isArray()) world.part("party")["cardSets"] = sets;
}

Json::Value PartySets::effects(WorldState& world) {
    Json::Value lists(Json::objectValue);
    const Json::Value& sets = world.part("party")["cardSets"];
    for (const EffectList& list : kLists) {
        // Created before the table is checked, so all four lists are in the reply even when there
        // are no sets.
        Json::Value& effects = lists[list.name] = Json::Value(Json::arrayValue);
        if (!sets.isArray()) continue;
        const std::set<int> seated = seatedIds(world, list.seats);
        for (const Json::Value& set : sets) {
            const int category = intOf(set, "category");
            // A category 5 set is tested against each list's own party and can show up in several.
            // "hellgate" and "hellboss" read the same seats and differ only by category.
            if ((category == list.category || category == kEveryParty) && inForce(set, seated))
                effects.append(effectOf(set));
        }
    }
    return lists;
}

}  // namespace krvserver
