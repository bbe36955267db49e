#pragma once

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// The world-boss period's standings: the player among the other fighters, by damage (kind 0) and by
// blocks cleared (kind 1). The fight's running ranks and the ranking pages read the same board.
namespace WorldBossStanding {

inline constexpr int kBoardSize = 60;  // the player included
inline constexpr int kDamage = 0;
inline constexpr int kBlocks = 1;

// The world boss's part of the world, where the fight keeps the player's scores.
Json::Value& part(WorldState& world);
// The player's place on the board of that kind for a score: after every fighter who scored more.
int rankOf(int kind, int score);

}  // namespace WorldBossStanding

}  // namespace krvserver
