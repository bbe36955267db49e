#include "scenes/entry/SceneTitle.h"

#include "Engine/ZR_Engine.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

SceneTitle* SceneTitle::create() {
    auto* layer = new SceneTitle();
    layer->init();
    return g2d::autoreleased(layer);
}

g2d::Scene* SceneTitle::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneTitle* layer = create();
    scene->addChild(layer);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(layer);
    return scene;
}

}  // namespace KRV
