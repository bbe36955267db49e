#pragma once

#include <string>

#include "host/server/world/WorldState.h"

namespace krvserver {

// Friends by code, for the invitation and friend modules: whether a typed code names a player of the
// world other than the player, and how many players joined with the player's own code.
bool isOtherPlayersCode(WorldState& world, const WorldAccount& account, const std::string& code);
int codeFriendCount(WorldState& world);

}  // namespace krvserver
