// Definitions of the stand-in statics; each goes when its screen takes it over.
#include "battle/standin/SceneDevilCastle.h"
#include "frame/PageFactories.h"

namespace KRV {

bool SceneDevilCastle::inDevil = false;
bool SceneDevilCastle::isTreasureBox = false;
int SceneDevilCastle::isAllClear = 0;
int SceneDevilCastle::curPartyHP = 0;
int SceneDevilCastle::totalExp = 0;
int SceneDevilCastle::totalGold = 0;
int SceneDevilCastle::mode = 0;

void SceneDevilCastle::resetStatics() {
    inDevil = false;
    isTreasureBox = false;
    isAllClear = 0;
    curPartyHP = 0;
    totalExp = 0;
    totalGold = 0;
    mode = 0;
}

}  // namespace KRV
