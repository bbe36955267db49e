#pragma once

// Stand-in until the achievement reward screen exists: the announcement the result screen calls after
// a battle, which shows nothing meanwhile.
namespace KRV {

class SceneAchievementReward {
  public:
    // Announces an achievement the battle just completed; nothing to announce while it is a stand-in.
    static void SetPopupAchievementClear();
};

}  // namespace KRV
