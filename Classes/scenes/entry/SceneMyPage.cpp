#include "scenes/entry/SceneMyPage.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

SceneMyPage* SceneMyPage::create() {
    auto* screen = new SceneMyPage();
    screen->init();
    screen->setName(kName);
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneMyPage::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneMyPage* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneMyPage::scene);
    return scene;
}

// Home starts the history afresh and brings back bars another screen may have hidden.
void SceneMyPage::onEnter() {
    GameData* game = GameData::getInstance();
    game->clearPrevPage();
    tabIndex = kTabHome;
    SceneTabMenuBase::onEnter();
    showTabMenu();
    game->setPrevPage(kName, 0);
    setTouchEnabled(true);
}

}  // namespace KRV
