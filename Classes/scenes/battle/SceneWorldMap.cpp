#include "scenes/battle/SceneWorldMap.h"

namespace KRV {

int SceneWorldMap::curWorld = 0;

void SceneWorldMap::resetStatics() {
    curWorld = 0;
}

}  // namespace KRV
