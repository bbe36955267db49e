#pragma once

namespace g2d {
class Scene;
}

// Stand-in until the gate screen exists: which monster it opens on, set by the screen that
// switches to it, and its page (an empty menu page meanwhile).
namespace KRV {

class SceneHellGateOpen {
  public:
    static int stateHellGate;
    static void resetStatics();
    static g2d::Scene* scene();
};

}  // namespace KRV
