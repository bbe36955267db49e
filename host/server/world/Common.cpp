// The calls outside any module: the version document of the downloadable resources.
#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

std::string getVersionDocument(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    return Envelope::ok(world.versionDocument);
}

}  // namespace

WorldModule commonModule() {
    WorldModule module;
    module.name = "common";
    module.routes = {{"/get_versiondocu", getVersionDocument}};
    return module;
}

}  // namespace krvserver
