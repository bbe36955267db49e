#include "scenes/events/SceneAchievementReward.h"

namespace KRV {

void SceneAchievementReward::SetPopupAchievementClear() {}

}  // namespace KRV
