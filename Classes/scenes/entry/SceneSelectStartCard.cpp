#include "scenes/entry/SceneSelectStartCard.h"

#include "scenes/entry/StartPage.h"

namespace KRV {

g2d::Scene* SceneSelectStartCard::scene() {
    return startPageScene<SceneSelectStartCard>(true);
}

SceneSelectStartCard* SceneSelectStartCard::create() {
    return createStartPage(new SceneSelectStartCard(), kName);
}

void SceneSelectStartCard::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
}

// The choice was never built: a card touched here changes nothing.
void SceneSelectStartCard::cbCard(g2d::Ref* /*sender*/) {}

}  // namespace KRV
