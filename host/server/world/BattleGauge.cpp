// The battle-gauge refill page's calls: one heart fills the battle gauge, and the friends who sent the
// player a heart today (the first of the seeded friends), each marked when the player has sent one
// back. Sending one back is the friend module's heart call.
#include "host/server/Envelope.h"
#include "host/server/world/FriendList.h"
#include "host/server/world/StageFights.h"
#include "host/server/world/StaminaPools.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr Json::ArrayIndex kHeartSenders = 4;

std::string useHeart(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int hearts = StageFights::intOf(world.profile, "heart");
    const int maximum = StageFights::intOf(world.profile, "maxBattleGauge");
    if (hearts <= 0 || battleGaugeNow(world) >= maximum) return Envelope::error(kWorldRefused);
    world.profile["heart"] = hearts - 1;
    addBattleGauge(world, maximum);
    Json::Value pool(Json::objectValue);
    putBattleGauge(world, pool);
    Json::Value data(Json::objectValue);
    data["battleGauge"] = pool["battleGauge"];
    data["updateTime"] = pool["lastBattleGaugeTime"];
    data["heart"] = hearts - 1;
    return Envelope::ok(data);
}

std::string heartList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    FriendList friends(world);
    Json::Value list(Json::arrayValue);
    const Json::Value& seeded = memberOf(world.part("friend"), "friends");
    if (seeded.isArray())
        for (Json::ArrayIndex i = 0; i < seeded.size() && list.size() < kHeartSenders; ++i)
            if (seeded[i].isObject() && seeded[i]["key"].isString()) list.append(friends.listed(seeded[i]));
    Json::Value data(Json::objectValue);
    data["list"] = list;
    return Envelope::ok(data);
}

}  // namespace

WorldModule battleGaugeModule() {
    WorldModule module;
    module.name = "battlegauge";
    module.routes = {{WorldModule::path("battle", "battle_chargebattlegaugebyheart"), useHeart},
                     {WorldModule::path("friends", "friends_heartlist"), heartList}};
    return module;
}

}  // namespace krvserver
