// The invitation sent to a player met in battle: each friend code is invited once.
#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

std::string inviteFriend(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const std::string code = form.get("goanftlfgdj_friendCode");
    Json::Value& invited = world.part("invite")["invited"];
    if (code.empty() || (invited.isObject() && invited.isMember(code))) return Envelope::error(kWorldRefused);
    invited[code] = form.getInt("goanftlfgdj_codeFriend") == 1 ? "code" : "battle";
    return Envelope::ok(Json::Value(Json::objectValue));
}

}  // namespace

WorldModule inviteModule() {
    WorldModule module;
    module.name = "invite";
    module.routes = {{WorldModule::path("invite", "invite_friend"), inviteFriend}};
    return module;
}

}  // namespace krvserver
