#include "scenes/entry/StartPlaceholder.h"

#include "Engine/ZR_Engine.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/entry/SceneMyPage.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr float kLineWidth = 300;

}  // namespace

void StartPlaceholder::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    // Squeezed to the window when the line is wider than it.
    vu::squeezeToWidth(vu::addLabel(this, line_, "Marker Felt", 30, g2d::Color3B(255, 255, 255),
                                    g2d::Point(160, 240), 1, vu::kAlignCenter),
                       kLineWidth);
}

void StartPlaceholder::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

}  // namespace KRV
