#include "scenes/battle/SceneResult.h"

#include <string>

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "ui/Localization.h"

namespace KRV {

int SceneResult::mode = 0;
int SceneResult::BattleResult = 0;
bool SceneResult::isBattleReward = false;

void SceneResult::resetStatics() {
    mode = 0;
    BattleResult = 0;
    isBattleReward = false;
}

SceneResult* SceneResult::create() {
    auto* screen = new SceneResult();
    screen->init();
    screen->setName(kName);
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneResult::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneResult* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    return scene;
}

bool SceneResult::init() {
    if (!SceneBase::init()) return false;
    const std::string outcome =
        "result " + std::to_string(mode) + " / battle " + std::to_string(BattleResult);
    if (g2d::LabelTTF* label = g2d::LabelTTF::create(outcome, "", 16)) {
        label->setPosition(g2d::Vec2(160, 300));
        label->setName("outcome");
        addChild(label, 1);
    }
    GameData::addBlueButton(this, vu::Localization::instance()->getValue("BUTTON", "OK"), this,
                            menu_selector(SceneResult::cbOK), g2d::Point(160, 120), 2, 1, -128, true);
    return true;
}

void SceneResult::cbOK(g2d::Ref*) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(PageFactories::kHomePage, 0));
}

}  // namespace KRV
