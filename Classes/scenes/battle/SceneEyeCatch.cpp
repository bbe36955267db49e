#include "scenes/battle/SceneEyeCatch.h"

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "frame/PageFactories.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

int SceneEyeCatch::mode = MODE_BATTLE;

void SceneEyeCatch::resetStatics() {
    mode = MODE_BATTLE;
}

SceneEyeCatch* SceneEyeCatch::create() {
    auto* screen = new SceneEyeCatch();
    screen->init();
    screen->setName(kName);
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneEyeCatch::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneEyeCatch* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    return scene;
}

void SceneEyeCatch::onEnter() {
    SceneBase::onEnter();
    scheduleOnce(schedule_selector(SceneEyeCatch::goOn), kBattleDelay);
}

void SceneEyeCatch::goOn(float) {
    if (mode == MODE_BATTLE)
        ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
    else
        ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneWorldMap", 0));
}

}  // namespace KRV
