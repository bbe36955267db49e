// The options page's server calls: the emblem push switch and the social-network event check. The
// switch is kept in this module's part; the event stays open until a later module marks it taken.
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

std::string checkFacebookEventCleared(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Json::Value& taken = world.part(kModule)["facebookEvent" + form.get("goanftlfgdj_eventId")];
    return Envelope::ok(Json::Value(taken.isBool() && taken.asBool()));
}

}  // namespace

WorldModule optionsModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path("account", "account_setpushemblem"), setPushEmblem},
        {WorldModule::path("account", "account_checkFacebookEventCleared"), checkFacebookEventCleared},
    };
    return module;
}

}  // namespace krvserver
