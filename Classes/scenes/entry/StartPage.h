#pragma once

#include "Engine/ZR_Engine.h"
#include "frame/PopupManager.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

// A new scene holding a new screen of the start road, made the current layer. A page of its own
// empties the popup stack and pushes its factory; the others leave the stack alone.
template <class Screen>
g2d::Scene* startPageScene(bool ownPage) {
    g2d::Scene* scene = g2d::Scene::create();
    Screen* screen = Screen::create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    if (ownPage) {
        PopupManager::instance()->clear();
        PopupManager::instance()->pushScene(&Screen::scene);
    }
    return scene;
}

// The usual create of a start-road screen: made, initialised and named.
template <class Screen>
Screen* createStartPage(Screen* screen, const char* name) {
    screen->init();
    screen->setName(name);
    return g2d::autoreleased(screen);
}

}  // namespace KRV
