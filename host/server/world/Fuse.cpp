// The recipe fusion calls: the recipe table, and four owned cards made into the recipe's result. The
// module also keeps what the player has collected, which the user-data reply carries.
#include <algorithm>
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Serves the recipe table and trades four owned cards for a recipe's result, with recipes,
// collection, seeded card keys and the card counter all kept in world.part("fuse"). seedFuse fills
// that part and has to run once the world's card list is in place, because it records which cards
// were there at the start. From then on addCollection compares the owned cards with that record
// each time user data is built, and adds the newcomers to the collection.
constexpr int kIngredients = 4;
constexpr const char* kModule = "fuse";
constexpr const char* kCollectionKinds[] = {"troop", "hero", "monster", "item"};

// A missing or non-integer member reads as 0, so 0 stands for "no value" in the checks below.
int intOf(const Json::Value& record, const char* member) {
    const Json::Value& value = memberOf(record, member);
    return value.isInt() ? value.asInt() : 0;
}

const Json::Value* recipeOf(WorldState& world, int key) {
    const Json::Value& recipes = world.part(kModule)["recipes"];
    // Key 0 is turned away because a recipe without a usable key also reads as 0 and would match.
    if (!recipes.isArray() || key == 0) return nullptr;
    for (const Json::Value& recipe : recipes)
        if (intOf(recipe, "key") == key) return &recipe;
    return nullptr;
}

// Whether the card ids are the recipe's four ingredients as a multiset.
bool matches(const Json::Value& recipe, std::vector<int> ids) {
    std::vector<int> wanted;
    for (const char* member : {"c1", "c2", "c3", "c4"}) wanted.push_back(intOf(recipe, member));
    // Sorting both sides makes order irrelevant while repeats still count: a recipe of 5, 5, 2, 9
    // accepts 9, 5, 2, 5 but not 9, 5, 2, 2. The ids come in by value, so the caller's slot order
    // survives for the reply.
    std::sort(ids.begin(), ids.end());
    std::sort(wanted.begin(), wanted.end());
    return ids == wanted;
}

Json::Value& collection(WorldState& world) {
    Json::Value& record = world.part(kModule)["collection"];
    // Repairs the shape on every access, so callers can append to any of the kinds even if the
    // seed left some out.
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    for (const char* kind : kCollectionKinds)
        if (!record[kind].isArray()) record[kind] = Json::Value(Json::arrayValue);
    return record;
}

bool listed(const Json::Value& ids, int id) {
    for (const Json::Value& value : ids)
        if (value.isInt() && value.asInt() == id) return true;
    return false;
}

// Heroes are the types the game shows as heroes; everything else is a troop.
void collectCard(WorldState& world, int cardId) {
    Json::Value& record = collection(world);
    // Both lists are searched, so calling this again for the same card adds nothing. An unreadable
    // card id arrives as 0 and is dropped here.
    if (cardId <= 0 || listed(record["troop"], cardId) || listed(record["hero"], cardId)) return;
    // Types are looked up by the id as decimal text; an id with no entry gives 0 and so lands
    // among the troops.
    const int type = intOf(world.part("card")["cardTypes"], std::to_string(cardId).c_str());
    const bool hero = type == 3 || type == 4 || type == 7 || type == 10;
    record[hero ? "hero" : "troop"].append(cardId);
}

std::string getTable(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Json::Value& recipes = world.part(kModule)["recipes"];
    Json::Value data(Json::objectValue);
    data["info"] = recipes.isArray() ? recipes : Json::Value(Json::arrayValue);
    return Envelope::ok(data);
}

std::string makeNewMix(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    int recipeKey = 0;
    // std::stoi throws on empty, non-numeric and out-of-range text; each becomes a plain refusal
    // instead of an exception leaving the handler.
    try {
        recipeKey = std::stoi(form.get("goanftlfgdj_key"));
    } catch (const std::exception&) {
        return Envelope::error(kWorldRefused);
    }
    const Json::Value* recipe = recipeOf(world, recipeKey);
    if (!recipe) return Envelope::error(kWorldRefused);
    Holdings holdings(world);
    std::vector<std::string> keys;
    std::vector<int> ids;
    for (int n = 1; n <= kIngredients; ++n) {
        const std::string key = form.get("goanftlfgdj_card" + std::to_string(n));
        const Json::Value* owned = holdings.card(key);
        // Four owned cards, each named once.
        if (!owned || std::find(keys.begin(), keys.end(), key) != keys.end())
            return Envelope::error(kWorldRefused);
        keys.push_back(key);
        ids.push_back(intOf(*owned, "cardId"));
    }
    if (!matches(*recipe, ids)) return Envelope::error(kWorldRefused);
    // Every refusal lies above this line, so a failed request costs the player no card.
    for (const std::string& key : keys) holdings.removeCard(key);

    // The counter is stored, so keys run card-f1, card-f2 and so on without reuse, and the prefix
    // keeps them apart from the gift module's card-g keys.
    Json::Value& next = world.part(kModule)["nextCard"];
    const int number = next.isInt() ? next.asInt() : 1;
    next = number + 1;
    const int resultId = intOf(*recipe, "result");
    Json::Value card(Json::objectValue);
    card["key"] = "card-f" + std::to_string(number);
    card["cardId"] = resultId;
    card["level"] = 1;
    card["exp"] = 0;
    card["neededExp"] = 100;
    card["price"] = 300;
    // Stats follow from the result's id alone: id 10 gives atk 270, hp 700 and force 9.
    card["atk"] = 150 + 12 * resultId;
    card["hp"] = 450 + 25 * resultId;
    card["force"] = 5 + resultId % 6;
    card["trade"] = false;
    world.cards["cardList"].append(card);
    // Collected at once, so the card counts even if it is used up before the next user-data reply.
    collectCard(world, resultId);

    Json::Value data(Json::objectValue);
    data["result_card"] = card;
    data["key"] = recipeKey;
    // Echoes ids and keys in the slots the request named them in, c1 with card1 up to c4 with
    // card4.
    for (int n = 1; n <= kIngredients; ++n) {
        const std::string suffix = std::to_string(n);
        data["c" + suffix] = ids[static_cast<std::size_t>(n - 1)];
        data["card" + suffix] = keys[static_cast<std::size_t>(n - 1)];
    }
    return Envelope::ok(data);
}

// The collection as the user-data reply carries it; a card the world granted since it was seeded has
// joined it, whichever call granted it.
void addCollection(WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
    // A reference to the live collection: what collectCard appends in the loop is included when it
    // is copied into the reply at the end.
    Json::Value& record = collection(world);
    const Json::Value& seeded = world.part(kModule)["seededKeys"];
    const Json::Value& owned = world.cards["cardList"];
    if (owned.isArray())
        for (const Json::Value& card : owned) {
            const Json::Value& key = memberOf(card, "key");
            // With no seeded keys recorded, every owned card that has a text key is collected.
            if (key.isString() && !(seeded.isObject() && seeded.isMember(key.asString())))
                collectCard(world, intOf(card, "cardId"));
        }
    data["collection"] = record;
}

}  // namespace

void seedFuse(WorldState& world, const Json::Value& seed) {
    Json::Value& part = world.part(kModule);
    if (seed["fusionRecipes"].isArray()) part["recipes"] = seed["fusionRecipes"];
    // Leaving here also skips "seededKeys", so without a seeded collection the starting cards join
    // it at the first user-data reply.
    if (!seed["collection"].isObject()) return;
    part["collection"] = seed["collection"];
    // The seed's own cards are collected only as far as the seed says.
    Json::Value keys(Json::objectValue);
    const Json::Value& owned = world.cards["cardList"];
    if (owned.isArray())
        for (const Json::Value& card : owned)
            if (memberOf(card, "key").isString()) keys[card["key"].asString()] = true;
    part["seededKeys"] = keys;
}

WorldModule fuseModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {{WorldModule::path("fusion", "fusion_gettable"), getTable},
                     {WorldModule::path("fusion", "fusion_makenewmix"), makeNewMix}};
    module.addToUserInfos = addCollection;
    return module;
}

}  // namespace krvserver
