/*
 * Wraps a new placeholder layer in a scene, passing this same factory along with the start-over
 * mode of the popup stack.
 */
#include "scenes/entry/SceneShowSelectedStartCard.h"

#include "frame/ScreenScene.h"

namespace KRV {

g2d::Scene* SceneShowSelectedStartCard::scene() {
    return screenScene(SceneShowSelectedStartCard::create(), PopupStack::kStartOver, &SceneShowSelectedStartCard::scene);
}

SceneShowSelectedStartCard* SceneShowSelectedStartCard::create() {
    return initialisedScreen(new SceneShowSelectedStartCard(), kName);
}

}  // namespace KRV
