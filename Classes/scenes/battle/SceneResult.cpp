#include "scenes/battle/SceneResult.h"

namespace KRV {

bool SceneResult::isBattleReward = false;

void SceneResult::resetStatics() {
    isBattleReward = false;
}

}  // namespace KRV
