#include "scenes/entry/SceneNewGame.h"

#include "Engine/ZR_Engine.h"
#include "frame/PopupManager.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

SceneNewGame* SceneNewGame::create() {
    auto* screen = new SceneNewGame();
    screen->init();
    screen->setName(kName);
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneNewGame::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneNewGame* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneNewGame::scene);
    return scene;
}

}  // namespace KRV
