/*
 * Makes the end screen and wraps it in a scene that starts the popup stack over.
 */
#include "scenes/entry/SceneEnd.h"

#include "frame/ScreenScene.h"

namespace KRV {

g2d::Scene* SceneEnd::scene() {
    return screenScene(SceneEnd::create(), PopupStack::kStartOver, &SceneEnd::scene);
}

SceneEnd* SceneEnd::create() {
    return initialisedScreen(new SceneEnd(), kName);
}

}  // namespace KRV
