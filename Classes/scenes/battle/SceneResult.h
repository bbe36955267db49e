#pragma once

namespace KRV {

// Stand-in until the result screen exists: what the player-against-player replies tell it.
class SceneResult {
  public:
    // The last lobby reply carried a reward: the result's OK leads to the reward reveal.
    static bool isBattleReward;
    static void resetStatics();
};

}  // namespace KRV
