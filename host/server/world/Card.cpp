// The card calls: selling one card.
#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr int kDefaultPrice = 100;

std::string sell(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const std::string key = form.get("goanftlfgdj_cardKey");
    Holdings holdings(world);
    const Json::Value* owned = holdings.card(key);
    // The quest party is never sold from under the player.
    if (!owned || holdings.seatOf("questParty", key) >= 0) return Envelope::error(kWorldRefused);
    const int price = (*owned)["price"].isInt() ? (*owned)["price"].asInt() : kDefaultPrice;
    holdings.removeCard(key);
    const int money = (world.profile["money"].isInt() ? world.profile["money"].asInt() : 0) + price;
    world.profile["money"] = money;
    Json::Value data(Json::objectValue);
    data["cardId"] = key;  // the sold card's key, as the game reads it
    data["money"] = money;
    return Envelope::ok(data);
}

}  // namespace

WorldModule cardModule() {
    WorldModule module;
    module.name = "card";
    module.routes = {{WorldModule::path("card", "card_sell"), sell}};
    return module;
}

}  // namespace krvserver
