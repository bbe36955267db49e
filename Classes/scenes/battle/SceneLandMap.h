#pragma once

namespace KRV {

// The land map of one land of the current world: one row per dungeon opened there.
class SceneLandMap {
  public:
    // The land within the world, counted from 0.
    static int curLand;
    static void resetStatics();
};

}  // namespace KRV
