#pragma once

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// The card sets of the world (seeded from the sample set table) and the ones in force: a set is in
// force for a party when its category fits the party and every member pair has a seated card.
class PartySets {
  public:
    // The "setEffect" member of the party replies: "quest", "hellgate", "battle" and "hellboss"
    // lists of {key, category, type, grade, parameter, cards: [{id}]}.
    static Json::Value effects(WorldState& world);
    // The seeded set table, kept with the party module's part of the world.
    static void seed(WorldState& world, const Json::Value& sets);
};

}  // namespace krvserver
