// The fusion calls: a main card grown by the materials it eats.
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Lets one owned card absorb up to four others for a price in money. fuse checks the whole request
// first, meaning keys, ownership, party seats and balance, and only then removes the materials,
// has grow raise the main card and takes the money, so a refusal changes nothing.
constexpr int kMaxMaterials = 4;
constexpr int kMaterialsPerLevel = 2;
constexpr int kExpPerLevel = 100;  // a level's need: this times the level
constexpr int kFusionPricePerMaterial = 50;

// The fallback lets incomplete cards grow too: one without a level counts as level 1, one without
// "def" starts from 0.
int intOf(const Json::Value& record, const char* member, int fallback) {
    return record.isObject() && record[member].isInt() ? record[member].asInt() : fallback;
}

// Two materials make one level; an odd one leaves half a level of experience.
void grow(Json::Value& card, int materials) {
    // Three materials on a level 4 card gain one level: level 5, neededExp 500, exp set to 250,
    // atk +10, def +5, hp +20. A single material gains no level and only sets exp to half the
    // need.
    const int gained = materials / kMaterialsPerLevel;
    const int level = intOf(card, "level", 1) + gained;
    card["level"] = level;
    card["neededExp"] = kExpPerLevel * level;
    card["exp"] = materials % kMaterialsPerLevel == 0 ? 0 : kExpPerLevel * level / 2;
    card["atk"] = intOf(card, "atk", 0) + 10 * gained;
    card["def"] = intOf(card, "def", 0) + 5 * gained;
    card["hp"] = intOf(card, "hp", 0) + 20 * gained;
}

std::string fuse(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const std::string mainKey = form.get("goanftlfgdj_mainCardKey");
    std::vector<std::string> materials;
    for (int i = 1; i <= kMaxMaterials; ++i) {
        const std::string key = form.get("goanftlfgdj_subCardKey" + std::to_string(i));
        // Empty slots are skipped, so slots 1 and 3 alone count as two materials.
        if (key.empty()) continue;
        // A material must be owned, outside the quest party, not the main card and named once.
        if (key == mainKey || !holdings.card(key) || holdings.seatOf("questParty", key) >= 0) {
            return Envelope::error(kWorldRefused);
        }
        // A repeated key would count twice towards growth although only one card can be removed.
        for (const std::string& earlier : materials)
            if (earlier == key) return Envelope::error(kWorldRefused);
        materials.push_back(key);
    }
    if (!holdings.card(mainKey) || materials.empty()) return Envelope::error(kWorldRefused);
    const int cost = kFusionPricePerMaterial * static_cast<int>(materials.size());
    const int money = intOf(world.profile, "money", 0);
    // A balance equal to the cost is enough: three materials cost 150 and leave 0 of 150.
    if (money < cost) return Envelope::error("not enough money");

    Json::Value subCards(Json::arrayValue);
    for (const std::string& key : materials) {
        holdings.removeCard(key);
        subCards.append(key);
    }
    // Looked up after the removals, since a pointer taken before them might not survive changes to
    // the card list. The card is still there because no material may be the main card.
    Json::Value* main = holdings.card(mainKey);
    grow(*main, static_cast<int>(materials.size()));
    world.profile["money"] = money - cost;
    Json::Value data(Json::objectValue);
    data["mainCard"] = *main;
    data["subCardIdList"] = subCards;
    data["money"] = money - cost;
    return Envelope::ok(data);
}

}  // namespace

WorldModule fusionModule() {
    WorldModule module;
    module.name = "fusion";
    module.routes = {{WorldModule::path("fusion", "fusion_card"), fuse}};
    return module;
}

}  // namespace krvserver
