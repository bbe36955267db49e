#pragma once

#include <json/json.h>

namespace KRV {

// Stand-in until the pre-battle screen exists: the winning-streak reward the lobby replies hand it.
class SceneBattleReady {
  public:
    // The last "maxWinReward" object a reply carried; null before the first.
    static Json::Value streakReward;
    // The battle items chosen for the four slots (0 or an item key); slot 3 holds the point booster.
    static int m_checkItemKey[4];
    static void resetStatics();
};

}  // namespace KRV
