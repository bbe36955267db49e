#pragma once

namespace KRV {

// Stand-in until the world map exists: the world it shows, which the quest replies move.
class SceneWorldMap {
  public:
    static int curWorld;  // 0 or 1
    static void resetStatics();
};

}  // namespace KRV
