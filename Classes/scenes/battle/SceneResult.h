#pragma once

#include "frame/SceneBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// Stand-in until the result screen exists: the statics a finished battle leaves for it, and a page
// naming the outcome whose OK leads home.
class SceneResult : public SceneBase {
  public:
    static constexpr const char* kName = "SceneResult";
    static constexpr int MODE_WON = 0;
    static constexpr int MODE_LEVEL_UP = 1;
    static constexpr int MODE_DEFEAT = 2;
    static constexpr int MODE_GAVE_UP = 3;
    static constexpr int MODE_LAND_CLEARED = 4;
    static constexpr int MODE_PVP_DONE = 6;
    static constexpr int RESULT_WON = 1;
    static constexpr int RESULT_LOST = 2;

    static int mode;
    // Player against player: 1 won, 2 lost.
    static int BattleResult;
    // The last lobby reply carried a reward: the result's OK leads to the reward reveal.
    static bool isBattleReward;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneResult* create();

    bool init() override;
    void cbOK(g2d::Ref* sender);

  protected:
    SceneResult() = default;
};

}  // namespace KRV
