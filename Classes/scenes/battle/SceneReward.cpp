#include "scenes/battle/SceneReward.h"

#include <array>

#include "Engine/ZR_Engine.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

std::deque<CardModel> SceneReward::cardModels;
std::deque<CardModel> SceneReward::emblemRewardModels;
SceneReward::Queue SceneReward::cardIDs;
SceneReward::Queue SceneReward::itemIDs;
SceneReward::Queue SceneReward::medalIDs;
SceneReward::Queue SceneReward::goldValues;
SceneReward::Queue SceneReward::wineValues;
SceneReward::Queue SceneReward::safeValues;
SceneReward::Queue SceneReward::gemValues;
SceneReward::Queue SceneReward::randomBox;
SceneReward::Queue SceneReward::devilTickets;
SceneReward::Queue SceneReward::silverTickets;
SceneReward::Queue SceneReward::goldTickets;
SceneReward::Queue SceneReward::equipTickets;
SceneReward::Queue SceneReward::platinumTickets;
SceneReward::Queue SceneReward::battleWines;
SceneReward::Queue SceneReward::hellWines;
SceneReward::Queue SceneReward::mixStoneRed;
SceneReward::Queue SceneReward::mixStoneBlue;
SceneReward::Queue SceneReward::mixStoneGreen;
SceneReward::Queue SceneReward::mixStoneYellow;
SceneReward::Queue SceneReward::_mixStoneDeprecated;
SceneReward::Queue SceneReward::superRandomBoxes;
SceneReward::Queue SceneReward::superRandomBoxKeys;
SceneReward::Queue SceneReward::AttendanceTickets;
SceneReward::Queue SceneReward::battleCoin;
bool SceneReward::isHellGateOpen = false;

namespace {

// The integer queues the reveal works through, in the order it removes entries (after cardModels).
// cardIDs and emblemRewardModels are never revealed, so they do not count as something to show.
std::array<SceneReward::Queue*, 23> revealedIntegerQueues() {
    return {&SceneReward::itemIDs,
            &SceneReward::medalIDs,
            &SceneReward::goldValues,
            &SceneReward::wineValues,
            &SceneReward::safeValues,
            &SceneReward::gemValues,
            &SceneReward::randomBox,
            &SceneReward::devilTickets,
            &SceneReward::silverTickets,
            &SceneReward::goldTickets,
            &SceneReward::equipTickets,
            &SceneReward::platinumTickets,
            &SceneReward::battleWines,
            &SceneReward::hellWines,
            &SceneReward::mixStoneRed,
            &SceneReward::mixStoneBlue,
            &SceneReward::mixStoneGreen,
            &SceneReward::mixStoneYellow,
            &SceneReward::_mixStoneDeprecated,
            &SceneReward::superRandomBoxes,
            &SceneReward::superRandomBoxKeys,
            &SceneReward::AttendanceTickets,
            &SceneReward::battleCoin};
}

}  // namespace

void SceneReward::clearLists() {
    cardModels.clear();
    emblemRewardModels.clear();
    cardIDs.clear();
    for (Queue* queue : revealedIntegerQueues()) queue->clear();
}

bool SceneReward::isExist() {
    if (!cardModels.empty()) return true;
    for (const Queue* queue : revealedIntegerQueues())
        if (!queue->empty()) return true;
    return false;
}

void SceneReward::resetStatics() {
    clearLists();
    isHellGateOpen = false;
}

SceneReward* SceneReward::create() {
    auto* screen = new SceneReward();
    screen->init();
    screen->setName(kName);
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneReward::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneReward* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    return scene;
}

}  // namespace KRV
