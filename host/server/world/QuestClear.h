#pragma once

#include <string>

#include <json/json.h>

#include "host/server/FormBody.h"
#include "host/server/world/WorldState.h"

namespace krvserver {

// The quest record a clear, fail or continue names: the stage last attacked in the call's world, else
// the stage of that world whose index the call gives; null for neither.
Json::Value* attackedStage(WorldState& world, const FormBody& form);

// "quest_clear": counts the stage, pays its gold and experience (a level reached raises the stamina
// maxima), and on a first clear opens the next stage and grants the stage's items.
std::string questClear(WorldState& world, const FormBody& form);
// "quest_fail": closes the attack; the stamina was spent by the attack.
std::string questFail(WorldState& world, const FormBody& form);

// The level an account reaches with this much experience, never below the level it has.
int levelForExperience(int level, int experience);
// The experience at which an account of this level reaches the next one.
int experienceForNextLevel(int level);

}  // namespace krvserver
