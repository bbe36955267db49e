#pragma once

#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include "host/server/FormBody.h"
#include "host/server/world/WorldState.h"

namespace krvserver {

// One server module of the demo world, as the game's request classes group the calls: the paths it
// answers and, when it keeps state of its own, its part of the saved world document.
struct WorldModule {
    using Handler = std::function<std::string(WorldState& world, const FormBody& form)>;
    struct Route {
        std::string path;
        Handler handler;
    };

    // Also the member of the saved document that holds the module's part.
    std::string name;
    std::vector<Route> routes;
    // Optional. The module's part of the saved document; without it the module's WorldState::part is
    // saved as it stands.
    std::function<Json::Value(const WorldState& world)> save;
    // Optional. Takes the module's part back from a saved document (null when the document has none);
    // false, with the reason, rejects the whole document. Without it the part is kept as it stands.
    std::function<bool(WorldState& world, const Json::Value& part, std::string& error)> load;
    // Optional. Adds the module's members to the user-data reply ("account_getuserinfos"); a module may
    // also start state of its own there (a clock that runs from the log-in).
    std::function<void(WorldState& world, const WorldAccount& account, Json::Value& data)> addToUserInfos;

    // "/vobrkdnn11/vobrk" + module + "/" + action, the path of most calls.
    static std::string path(const std::string& module, const std::string& action) {
        return "/vobrkdnn11/vobrk" + module + "/" + action;
    }
};

}  // namespace krvserver
