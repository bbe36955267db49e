/*
 * Moves between the world-boss lists and the pages that open them. The open functions store the
 * opener's name in the list's static field, and returnTo turns such a name back into a scene
 * change.
 */
#include "scenes/events/WorldBossPages.h"

#include "Engine/ZR_Engine.h"
#include "scenes/events/SceneHellBossRanking.h"
#include "scenes/events/SceneHellBossResult.h"
#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateOpen.h"

namespace KRV::WorldBossPages {

const char* openerPage(const std::string& preScene) {
    if (preScene == SceneHellGateOpen::kName) return SceneHellGateOpen::kName;
    if (preScene == SceneHellBossResult::kName) return SceneHellBossResult::kName;
    return SceneHellGate::kName;
}

void returnTo(std::string& preScene) {
    // The page must be worked out before the name is cleared; an empty name would lead to
    // SceneHellGate whatever the opener was.
    const std::string page = openerPage(preScene);
    preScene.clear();
    if (page == SceneHellGateOpen::kName) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateOpen::scene());
    } else if (page == SceneHellBossResult::kName) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneHellBossResult::scene());
    } else {
        ZR_ENGINE::ZR_Engine::changeScene(SceneHellGate::scene());
    }
}

void openRewards(const char* opener, int tableId) {
    SceneHellBossReward::m_preSceneStr = opener;
    SceneHellBossReward::tableID = tableId;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellBossReward::scene());
}

void openRanking(const char* opener, int bossVersion) {
    // The version is set before the scene is built and the opener after it, unlike in openRewards,
    // where both come first.
    SceneHellBossRanking::bossVersion = bossVersion;
    g2d::Scene* ranking = SceneHellBossRanking::scene();
    SceneHellBossRanking::m_preSceneStr = opener;
    ZR_ENGINE::ZR_Engine::changeScene(ranking);
}

}  // namespace KRV::WorldBossPages
