#include "scenes/entry/SceneSelectStartCard.h"

#include "frame/ScreenScene.h"

namespace KRV {

g2d::Scene* SceneSelectStartCard::scene() {
    return screenScene(SceneSelectStartCard::create(), PopupStack::kStartOver, &SceneSelectStartCard::scene);
}

SceneSelectStartCard* SceneSelectStartCard::create() {
    return initialisedScreen(new SceneSelectStartCard(), kName);
}

void SceneSelectStartCard::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
}

// The choice was never built: a card touched here changes nothing.
void SceneSelectStartCard::cbCard(g2d::Ref* /*sender*/) {}

}  // namespace KRV
