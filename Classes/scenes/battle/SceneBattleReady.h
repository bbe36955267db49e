#pragma once

#include <json/json.h>

namespace KRV {

// Stand-in until the pre-battle screen exists: the winning-streak reward the lobby replies hand it.
class SceneBattleReady {
  public:
    // The last "maxWinReward" object a reply carried; null before the first.
    static Json::Value streakReward;
    static void resetStatics();
};

}  // namespace KRV
