#pragma once

namespace g2d {
class Scene;
}

// Stand-in until the summon screen exists: the page the menu frame, the notices and the home screen
// open it on.
namespace KRV {

class SceneSummon {
  public:
    // 0 card summon, 1 equipment summon, 2 special offers.
    static int mode;
    static void resetStatics();

    // The summon page for `mode`.
    static g2d::Scene* scene();
};

}  // namespace KRV
