#include "host/server/world/WorldModules.h"

namespace krvserver {

std::vector<WorldModule> worldModules() {
    std::vector<WorldModule> modules;
    modules.push_back(accountModule());
    modules.push_back(commonModule());
    modules.push_back(staminaModule());
    return modules;
}

}  // namespace krvserver
