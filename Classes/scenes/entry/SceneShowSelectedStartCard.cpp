#include "scenes/entry/SceneShowSelectedStartCard.h"

#include "platform/engine/label/LabelTTF.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/StartPage.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

g2d::Scene* SceneShowSelectedStartCard::scene() {
    return startPageScene<SceneShowSelectedStartCard>(true);
}

SceneShowSelectedStartCard* SceneShowSelectedStartCard::create() {
    return createStartPage(new SceneShowSelectedStartCard(), kName);
}

void SceneShowSelectedStartCard::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    vu::addLabel(this, "show selected start card", "Marker Felt", 30, g2d::Color3B(255, 255, 255),
                 g2d::Point(160, 240), 1, vu::kAlignCenter);
}

void SceneShowSelectedStartCard::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

}  // namespace KRV
