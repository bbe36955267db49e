// Definitions of the stand-in statics; each goes when its screen takes it over.
#include "battle/standin/SceneHellGateOpen.h"
#include "frame/PageFactories.h"

namespace KRV {

int SceneHellGateOpen::stateHellGate = 0;

void SceneHellGateOpen::resetStatics() {
    stateHellGate = 0;
}

g2d::Scene* SceneHellGateOpen::scene() {
    return PageFactories::build("SceneHellGateOpen", 0);
}

}  // namespace KRV
