/*
 * Wraps a finished screen layer in a scene and brings the engine's current layer and the popup
 * stack in line with it.
 */
#include "frame/ScreenScene.h"

#include <utility>

#include "Engine/ZR_Engine.h"

namespace KRV {

g2d::Scene* screenScene(g2d::Layer* screen, PopupStack stack, PopupManager::SceneFactory self) {
    g2d::Scene* scene = g2d::Scene::create();
    // Returning here leaves the current layer and the popup stack untouched when the screen is
    // null.
    if (screen == nullptr) return scene;
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    if (stack == PopupStack::kStartOver) {
        PopupManager::instance()->clear();
        PopupManager::instance()->pushScene(std::move(self));
    }
    return scene;
}

}  // namespace KRV
