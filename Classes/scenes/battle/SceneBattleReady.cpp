#include "scenes/battle/SceneBattleReady.h"

namespace KRV {

Json::Value SceneBattleReady::streakReward;

void SceneBattleReady::resetStatics() {
    streakReward = Json::Value();
}

}  // namespace KRV
