#include "scenes/social/SceneFacebook.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kButtonPriority = -128;

}  // namespace

SceneFacebook* SceneFacebook::create() {
    auto* page = new SceneFacebook();
    page->init();
    page->setName(kName);
    page->build();
    return g2d::autoreleased(page);
}

// The stand-in page: a line of text and the page's two buttons, both to the title.
void SceneFacebook::build() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    vu::addLabel(this, vu::text("FACEBOOK", "INTRO1"), nullptr, 14, g2d::Color3B(255, 255, 255),
                 g2d::Point(window.width / 2, window.height / 2 + 60), 1, vu::kAlignCenter);
    GameData::addBlueButton(this, vu::text("FACEBOOK", "BTN1"), this, menu_selector(SceneFacebook::cbTitle),
                            g2d::Point(window.width / 2, window.height / 2), 1, vu::kAlignCenter,
                            kButtonPriority, true);
    GameData::addRedButton(this, vu::text("FACEBOOK", "BTN2"), this, menu_selector(SceneFacebook::cbTitle),
                           g2d::Point(window.width / 2, window.height / 2 - 60), 1, vu::kAlignCenter,
                           kButtonPriority, true);
}

void SceneFacebook::cbTitle(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
}

g2d::Scene* SceneFacebook::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneFacebook* page = create();
    scene->addChild(page);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(page);
    return scene;
}

int SceneFacebook::m_isMyInfo = 0;
const BaseCard* SceneFacebook::m_currentRareCard = nullptr;
g2d::Node* SceneFacebook::lastPopupParent = nullptr;
int SceneFacebook::lastPopupEvent = 0;

void SceneFacebook::showFacebookPopup(g2d::Node* parent, int event) {
    ZRLog::log("SceneFacebook::showFacebookPopup stand-in, event %d", event);
    lastPopupParent = parent;
    lastPopupEvent = event;
}

void SceneFacebook::setFacebookFeedData(const std::string& name, const std::string& /*caption*/,
                                        const std::string& /*description*/) {
    ZRLog::log("SceneFacebook::setFacebookFeedData stand-in: " + name);
}

void SceneFacebook::showFacebookCustomPopup(g2d::Node* parent, int type, const std::string& /*title*/,
                                            const std::string& /*text*/, g2d::Ref* /*target*/,
                                            g2d::SEL_CallFunc /*handler*/) {
    ZRLog::log("SceneFacebook::showFacebookCustomPopup stand-in, type %d", type);
    lastPopupParent = parent;
    lastPopupEvent = type;
}

void SceneFacebook::resetStatics() {
    m_isMyInfo = 0;
    m_currentRareCard = nullptr;
    lastPopupParent = nullptr;
    lastPopupEvent = 0;
}

}  // namespace KRV
