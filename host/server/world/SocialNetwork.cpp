// The social-network events: which of the eight one-time events the account has been rewarded for,
// the claim that rewards one (three gems for the first publication, a ticket for the others) and the
// flags the user data carries. A second claim of the same event is refused and gives nothing.
#include <string>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "socialnetwork";
constexpr int kEventCount = 8;
constexpr int kFirstPublication = 1;
constexpr int kFirstPublicationGems = 3;

// The event id of the form, 1..8, or 0.
int eventOf(const FormBody& form) {
    const std::string text = form.get("goanftlfgdj_eventId");
    if (text.empty() || text.size() > 2) return 0;
    int id = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        id = id * 10 + (c - '0');
    }
    return id >= 1 && id <= kEventCount ? id : 0;
}

Json::Value& rewarded(WorldState& world) {
    Json::Value& flags = world.part(kModule)["rewarded"];
    if (!flags.isArray() || flags.size() != kEventCount) {
        flags = Json::Value(Json::arrayValue);
        for (int i = 0; i < kEventCount; ++i) flags.append(false);
    }
    return flags;
}

bool isRewarded(WorldState& world, int id) {
    return rewarded(world)[id - 1].asBool();
}

std::string checkFacebookEventCleared(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int id = eventOf(form);
    if (id == 0) return Envelope::error(kWorldRefused);
    return Envelope::ok(Json::Value(isRewarded(world, id)));
}

void grantReward(WorldState& world, int id) {
    if (id == kFirstPublication) {
        const Json::Value& cash = memberOf(world.profile, "cash");
        world.profile["cash"] = (cash.isInt() ? cash.asInt() : 0) + kFirstPublicationGems;
        return;
    }
    Json::Value& tickets = world.part(kModule)["tickets"];
    tickets = (tickets.isInt() ? tickets.asInt() : 0) + 1;
}

std::string facebookEvent(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int id = eventOf(form);
    if (id == 0 || account->facebookId.empty() || isRewarded(world, id))
        return Envelope::error(kWorldRefused);
    rewarded(world)[id - 1] = true;
    grantReward(world, id);
    Json::Value data(Json::objectValue);
    data["eventId"] = id;
    data["cash"] = memberOf(world.profile, "cash");
    return Envelope::ok(data);
}

void addToUserInfos(WorldState& world, const WorldAccount&, Json::Value& data) {
    data["facebookEvent"] = rewarded(world);
}

}  // namespace

WorldModule socialNetworkModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path("account", "account_checkFacebookEventCleared"), checkFacebookEventCleared},
        {WorldModule::path("account", "account_facebookEvent"), facebookEvent},
    };
    module.addToUserInfos = addToUserInfos;
    return module;
}

}  // namespace krvserver
