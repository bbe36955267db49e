// Definitions of the stand-in statics; each goes when its screen takes it over.
#include "battle/standin/SceneDevilCastle.h"
#include "battle/standin/SceneHellGateOpen.h"
#include "frame/PageFactories.h"

namespace KRV {

bool SceneDevilCastle::inDevil = false;
bool SceneDevilCastle::isTreasureBox = false;
int SceneDevilCastle::isAllClear = 0;
int SceneDevilCastle::curPartyHP = 0;
int SceneDevilCastle::totalExp = 0;
int SceneDevilCastle::totalGold = 0;
int SceneDevilCastle::mode = 0;
int SceneHellGateOpen::stateHellGate = 0;

void SceneDevilCastle::resetStatics() {
    inDevil = false;
    isTreasureBox = false;
    isAllClear = 0;
    curPartyHP = 0;
    totalExp = 0;
    totalGold = 0;
    mode = 0;
}

void SceneHellGateOpen::resetStatics() {
    stateHellGate = 0;
}

g2d::Scene* SceneHellGateOpen::scene() {
    return PageFactories::build("SceneHellGateOpen", 0);
}

}  // namespace KRV
