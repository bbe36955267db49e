#include "scenes/battle/SceneBattleReady.h"

namespace KRV {

Json::Value SceneBattleReady::streakReward;
int SceneBattleReady::m_checkItemKey[4] = {0, 0, 0, 0};

void SceneBattleReady::resetStatics() {
    streakReward = Json::Value();
    for (int& key : m_checkItemKey) key = 0;
}

}  // namespace KRV
