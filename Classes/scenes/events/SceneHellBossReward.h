#pragma once

#include <string>

namespace g2d {
class Scene;
}

namespace KRV {

// The world-boss reward list. Until its screen lands it opens its page stand-in; the hand-off statics
// and the long grade form are here already.
class SceneHellBossReward {
  public:
    // The reward table the list shows (0: the default one).
    static int tableID;
    // The page its back button returns to.
    static std::string m_preSceneStr;
    static void resetStatics();

    static g2d::Scene* scene();

    // The long grade form.
    static std::string getRewardCard(int code);
};

}  // namespace KRV
