// The options page's server call: the emblem push switch, kept in this module's part.
#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr const char* kModule = "options";

std::string setPushEmblem(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const bool on = form.get("goanftlfgdj_flag") == "1";
    world.part(kModule)["pushEmblem"] = on;
    Json::Value data(Json::objectValue);
    data["flag"] = on;
    return Envelope::ok(data);
}

}  // namespace

WorldModule optionsModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path("account", "account_setpushemblem"), setPushEmblem},
    };
    return module;
}

}  // namespace krvserver
