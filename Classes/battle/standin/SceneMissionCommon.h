#pragma once

// Stand-in until the mission page exists: the mission it opens on (1: the friend-invite mission).
namespace KRV {

class SceneMissionCommon {
  public:
    static int mode;
    static void resetStatics();
};

}  // namespace KRV
