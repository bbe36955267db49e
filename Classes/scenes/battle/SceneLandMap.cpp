#include "scenes/battle/SceneLandMap.h"

namespace KRV {

int SceneLandMap::curLand = 0;

void SceneLandMap::resetStatics() {
    curLand = 0;
}

}  // namespace KRV
