/*
 * Shows an empty menu page for a named screen. The name becomes the node's name in create, and
 * onEnter reads it back for the page history and the title bar. Building the scene also empties
 * the popup stack and leaves one factory that can make the same scene again.
 */
#include "frame/SceneMenuStandIn.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrameCache.h"

namespace KRV {

SceneMenuStandIn* SceneMenuStandIn::create(const std::string& screenName) {
    auto* page = new SceneMenuStandIn();
    page->init();
    page->setName(screenName);
    return g2d::autoreleased(page);
}

g2d::Scene* SceneMenuStandIn::scene(const std::string& screenName) {
    g2d::Scene* scene = g2d::Scene::create();
    SceneMenuStandIn* page = create(screenName);
    scene->addChild(page);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(page);
    PopupManager::instance()->clear();
    // The lambda copies the name, since the caller's string may be gone when it runs.
    PopupManager::instance()->pushScene([screenName] { return SceneMenuStandIn::scene(screenName); });
    return scene;
}

void SceneMenuStandIn::onEnter() {
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common.plist");
    SceneTabMenuBase::onEnter();
    GameData::getInstance()->setPrevPage(getName(), 0);
    addTitleBar(getName(), "topic.png");
}

}  // namespace KRV
