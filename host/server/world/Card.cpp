// The card calls: selling one card or several.
#include <set>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Paid for a card whose record has no integer price, in both the single and the multiple sale.
constexpr int kDefaultPrice = 100;

std::string sell(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const std::string key = form.get("goanftlfgdj_cardKey");
    Holdings holdings(world);
    // Points into the world's own card data, so the price is read from it before removeCard takes
    // the card away.
    const Json::Value* owned = holdings.card(key);
    // The quest party is never sold from under the player.
    if (!owned || holdings.seatOf("questParty", key) >= 0) return Envelope::error(kWorldRefused);
    const int price = (*owned)["price"].isInt() ? (*owned)["price"].asInt() : kDefaultPrice;
    holdings.removeCard(key);
    // Missing or non-integer money counts as 0, so the first sale of a card priced 100 leaves 100.
    const int money = (world.profile["money"].isInt() ? world.profile["money"].asInt() : 0) + price;
    world.profile["money"] = money;
    Json::Value data(Json::objectValue);
    data["cardId"] = key;  // the sold card's key, as the game reads it
    data["money"] = money;
    return Envelope::ok(data);
}

// A multiple sale must leave more than this many cards: from 10 cards, selling 6 leaves 4 and
// passes, while selling 7 leaves 3 and is refused.
constexpr int kMinimumCardsKept = 3;
// Stone colours, and the type code from which a sold card pays one of its class's colour.
constexpr const char* kStoneColours[] = {"red", "blue", "green", "yellow"};
constexpr int kFirstStoneType = 3;

int intMember(const Json::Value& value, const char* name, int fallback) {
    const Json::Value& member = memberOf(value, name);
    return member.isInt() ? member.asInt() : fallback;
}

// The master type code of a card id, from the seed's table; 0 when the seed gave none.
int typeCodeOf(WorldState& world, int cardId) {
    // The fallback 0 lies below kFirstStoneType, so a card the table does not list brings money
    // but no stone.
    return intMember(world.part("card")["cardTypes"], std::to_string(cardId).c_str(), 0);
}

// Works in two passes: the first checks every key, the second removes cards and adds up the pay. A
// refusal therefore comes before any change to the world.
std::string sells(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    std::vector<std::string> keys;
    std::set<std::string> seen;
    // Keys are numbered from 1 and the first missing number ends the list: with 1, 2 and 4 sent,
    // number 4 is not read.
    for (int n = 1;; ++n) {
        const std::string name = "goanftlfgdj_cardKey" + std::to_string(n);
        if (!form.has(name)) break;
        const std::string key = form.get(name);
        // A repeated key is dropped and the sending order kept. Kept twice, it would count twice
        // against the limit, and the second pass would look for a card it had already removed.
        if (seen.insert(key).second) keys.push_back(key);
    }
    Holdings holdings(world);
    const Json::Value& owned = world.cards["cardList"];
    const int ownedCount = owned.isArray() ? static_cast<int>(owned.size()) : 0;
    if (keys.empty() || ownedCount - static_cast<int>(keys.size()) <= kMinimumCardsKept)
        return Envelope::error(kWorldRefused);
    for (const std::string& key : keys) {
        // An unknown key or a party leader refuses the whole sale.
        if (!holdings.card(key)) return Envelope::error(kWorldRefused);
        // Seat 0 is the leader's; a card in another seat of these parties can be sold here.
        for (const char* party : {"questParty", "hellgateParty", "battleParty"})
            if (holdings.seatOf(party, key) == 0) return Envelope::error(kWorldRefused);
    }
    int paid = 0;
    // Indexed like kStoneColours by card id modulo 4: a card with id 1205 gives 1, a blue stone,
    // when its type code is 3 or more.
    int stones[4] = {0, 0, 0, 0};
    Json::Value sold(Json::arrayValue);
    for (const std::string& key : keys) {
        // A copy, because the card is removed while its values are still being handled.
        const Json::Value record = *holdings.card(key);
        paid += intMember(record, "price", kDefaultPrice);
        const int cardId = intMember(record, "cardId", 0);
        if (typeCodeOf(world, cardId) >= kFirstStoneType) ++stones[cardId % 4];
        holdings.removeCard(key);
        sold.append(key);
    }
    const int money = intMember(world.profile, "money", 0) + paid;
    world.profile["money"] = money;
    Json::Value payment(Json::objectValue);
    Json::Value totals(Json::objectValue);
    // Refers to the stored stones while the new totals are built in a separate object, which then
    // replaces them whole. All four colours are written, even those that gained nothing.
    Json::Value& held = world.profile["mixStone"];
    for (int colour = 0; colour < 4; ++colour) {
        const char* name = kStoneColours[colour];
        const int total = intMember(held, name, 0) + stones[colour];
        payment[name] = stones[colour];
        totals[name] = total;
    }
    world.profile["mixStone"] = totals;
    Json::Value data(Json::objectValue);
    data["cardList"] = sold;
    data["money"] = money;
    // The stones gained by this sale, next to the new totals: holding 4 red and gaining 2 sends 2
    // here and 6 in "mixStone".
    data["paymentMixStone"] = payment;
    data["mixStone"] = totals;
    return Envelope::ok(data);
}

}  // namespace

WorldModule cardModule() {
    WorldModule module;
    module.name = "card";
    module.routes = {{WorldModule::path("card", "card_sell"), sell},
                     {WorldModule::path("card", "card_sells"), sells}};
    return module;
}

}  // namespace krvserver
