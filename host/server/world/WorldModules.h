#pragma once

#include <vector>

#include "host/server/world/WorldModule.h"

namespace krvserver {

// One function per module file of host/server/world.
WorldModule accountModule();
WorldModule commonModule();
WorldModule staminaModule();
WorldModule questModule();
WorldModule cardModule();
WorldModule fusionModule();
WorldModule partyModule();
WorldModule optionsModule();
WorldModule eventModule();
WorldModule boardModule();
WorldModule battleNewModule();
WorldModule hellGateModule();
WorldModule friendModule();
WorldModule giftModule();

// Every module of the demo world, in the order their parts are loaded.
std::vector<WorldModule> worldModules();

}  // namespace krvserver
