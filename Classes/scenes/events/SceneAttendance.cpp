#include "scenes/events/SceneAttendance.h"

#include "Engine/ZR_Engine.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/entry/SceneMyPage.h"

namespace KRV {

SceneAttendance* SceneAttendance::create() {
    auto* screen = new SceneAttendance();
    screen->init();
    screen->setName(kName);
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneAttendance::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneAttendance* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    return scene;
}

void SceneAttendance::onEnter() {
    SceneBase::onEnter();
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

}  // namespace KRV
