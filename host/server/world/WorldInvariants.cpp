/*
 * Reads a world without changing it and gathers a line of text for every broken rule it finds. The
 * checks add to one shared list and carry on after a breach, so a single run can report several.
 * Cards are checked before parties because the keys found there decide which seats are valid.
 * Members that are missing or of the wrong shape count as empty and are not reported.
 */
#include "host/server/world/WorldInvariants.h"

#include <set>

namespace krvserver {

namespace {

constexpr const char* kPartyNames[] = {"questParty", "hellgateParty", "battleParty"};

// Looks only at the record's direct members; numbers inside nested objects or arrays are not
// checked.
void checkNotNegative(const Json::Value& record, const std::string& where, std::vector<std::string>& broken) {
    if (!record.isObject()) return;
    for (const std::string& name : record.getMemberNames()) {
        const Json::Value& value = record[name];
        if (value.isNumeric() && value.asDouble() < 0)
            broken.push_back(where + "." + name + " is negative (" + std::to_string(value.asDouble()) + ")");
    }
}

const Json::Value& listOf(const Json::Value& holder, const char* member) {
    // Static because the function returns a reference, which must outlive the call.
    static const Json::Value none(Json::arrayValue);
    const Json::Value& list = memberOf(holder, member);
    return list.isArray() ? list : none;
}

// Every record checked for negatives; returns the keys held, reporting a key held twice.
std::set<std::string> checkHeld(const Json::Value& list, const std::string& what,
                                std::vector<std::string>& broken) {
    std::set<std::string> held;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const std::string where = what + "[" + std::to_string(i) + "]";
        checkNotNegative(list[i], where, broken);
        const Json::Value& key = memberOf(list[i], "key");
        // insert reports false for a key already in the set. A record without a text key is still
        // checked for negatives but does not count as held.
        if (key.isString() && !held.insert(key.asString()).second)
            broken.push_back(what + " holds " + key.asString() + " twice");
    }
    return held;
}

void checkParties(const WorldState& world, const std::set<std::string>& cards,
                  std::vector<std::string>& broken) {
    for (const char* party : kPartyNames) {
        for (const Json::Value& seat : listOf(memberOf(memberOf(world.parties, party), "party"), "slot")) {
            // An empty text is a free seat, not a missing card.
            if (seat.isString() && !seat.asString().empty() && !cards.count(seat.asString()))
                broken.push_back(std::string(party) + " seats " + seat.asString() + ", which is not held");
        }
    }
}

void checkReceipts(const WorldState& world, std::vector<std::string>& broken) {
    if (!world.parts.isObject()) return;
    for (const std::string& module : world.parts.getMemberNames()) {
        // A new set for each module: the same receipt under two modules is not a breach.
        std::set<std::string> granted;
        for (const Json::Value& receipt : listOf(world.parts[module], "grantedReceipts")) {
            if (receipt.isString() && !granted.insert(receipt.asString()).second)
                broken.push_back(module + " granted receipt " + receipt.asString() + " twice");
        }
    }
}

}  // namespace

std::vector<std::string> brokenWorldInvariants(const WorldState& world) {
    std::vector<std::string> broken;
    checkNotNegative(world.profile, "profile", broken);
    const std::set<std::string> cards = checkHeld(listOf(world.cards, "cardList"), "cardList", broken);
    checkHeld(listOf(world.items, "itemList"), "itemList", broken);
    // Quests are kept per land, 0 and 1; a land whose quests are not an array is skipped.
    for (int land = 0; land < 2; ++land) {
        const Json::Value& quests = world.quests[land];
        for (Json::ArrayIndex i = 0; quests.isArray() && i < quests.size(); ++i)
            checkNotNegative(quests[i], "quests" + std::to_string(land) + "[" + std::to_string(i) + "]",
                             broken);
    }
    checkParties(world, cards, broken);
    checkReceipts(world, broken);
    return broken;
}

}  // namespace krvserver
