#pragma once

#include "frame/PopupManager.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"

namespace KRV {

// What a new screen's scene does with the popup manager's stack of scenes (the one the back button
// returns through).
enum class PopupStack {
    kStartOver,  // a page of its own: the stack is emptied and the page goes on it
    kLeave,      // a step inside another page's flow: the stack is left as it is
};

// The usual create() of a screen: initialised, named after its class and handed to the release
// pool. Null, with nothing left behind, when it cannot be initialised.
template <class Screen>
Screen* initialisedScreen(Screen* screen, const char* name) {
    if (!screen->init()) {
        screen->release();  // its only reference: it goes
        return nullptr;
    }
    screen->setName(name);
    return g2d::autoreleased(screen);
}

// A new scene holding the screen as the current layer, the popup stack kept as asked (self is the
// screen's own scene factory, for kStartOver). A screen that could not be made gives an empty scene.
g2d::Scene* screenScene(g2d::Layer* screen, PopupStack stack, PopupManager::SceneFactory self = {});

}  // namespace KRV
