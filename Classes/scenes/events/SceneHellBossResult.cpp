#include "scenes/events/SceneHellBossResult.h"

#include "frame/PageFactories.h"
#include "scenes/events/RewardKinds.h"

namespace KRV {

g2d::Scene* SceneHellBossResult::scene() {
    return PageFactories::build("SceneHellBossResult", 0);
}

std::string SceneHellBossResult::getRewardString(int kind, int value) {
    return RewardKinds::rewardText(kind, value);
}

std::string SceneHellBossResult::getRewardCard(int code) {
    return RewardKinds::gradeText(code, RewardKinds::GradeForm::Short);
}

}  // namespace KRV
