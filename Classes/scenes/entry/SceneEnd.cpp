#include "scenes/entry/SceneEnd.h"

#include "platform/engine/label/LabelTTF.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/StartPage.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

g2d::Scene* SceneEnd::scene() {
    return startPageScene<SceneEnd>(true);
}

SceneEnd* SceneEnd::create() {
    return createStartPage(new SceneEnd(), kName);
}

void SceneEnd::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    vu::addLabel(this, "end", "Marker Felt", 30, g2d::Color3B(255, 255, 255), g2d::Point(160, 240), 1,
                 vu::kAlignCenter);
}

void SceneEnd::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

}  // namespace KRV
