#pragma once

#include <vector>

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// The fights of the demo world outside the quest road (the castle's floors, the daily dungeons, the
// raid and world bosses) field the seed's quest monsters: fight N takes the monsters of the N-th stage
// the seed lists, in stage-id order, wrapping round.
namespace StageFights {

// The monsters of fight N; empty when the seed lists none.
std::vector<int> monsters(const WorldState& world, int fight);
// Fight N's monsters in two areas of at most four (one area for a single monster), as the stage
// replies' "scene" lists them.
Json::Value areas(const WorldState& world, int fight);
// An integer member of an object, or the fallback.
int intOf(const Json::Value& value, const char* name, int fallback = 0);

}  // namespace StageFights

}  // namespace krvserver
