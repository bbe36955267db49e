#include "scenes/events/SceneHellBossReward.h"

#include "frame/PageFactories.h"
#include "scenes/events/RewardKinds.h"

namespace KRV {

int SceneHellBossReward::tableID = 0;
std::string SceneHellBossReward::m_preSceneStr;

void SceneHellBossReward::resetStatics() {
    tableID = 0;
    m_preSceneStr.clear();
}

g2d::Scene* SceneHellBossReward::scene() {
    return PageFactories::build("SceneHellBossReward", 0);
}

std::string SceneHellBossReward::getRewardCard(int code) {
    return RewardKinds::gradeText(code, RewardKinds::GradeForm::Long);
}

}  // namespace KRV
