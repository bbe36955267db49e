#include "scenes/entry/SceneLogo.h"

#include "Engine/ZR_Engine.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

SceneLogo* SceneLogo::create() {
    auto* layer = new SceneLogo();
    layer->init();
    return g2d::autoreleased(layer);
}

g2d::Scene* SceneLogo::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneLogo* layer = create();
    scene->addChild(layer);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(layer);
    return scene;
}

}  // namespace KRV
