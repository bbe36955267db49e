/*
 * Builds the page on entry: picks the tab, lets the menu base enter, then adds the list.
 */
#include "scenes/entry/SceneMore.h"

#include "Engine/ZR_Engine.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "platform/engine/scene/Scene.h"
#include "ui/TableView.h"

namespace KRV {

SceneMore* SceneMore::create() {
    return initialisedScreen(new SceneMore(), kName);
}

g2d::Scene* SceneMore::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMore::scene);
}

void SceneMore::onEnter() {
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    // Entering again keeps the first list.
    if (list_) return;
    list_ = vu::TableView::create();
    // A window 480 high gives a list of 360, from y 50 to 410.
    list_->initWithSize(g2d::Size(320, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 120));
    list_->setPosition(g2d::Point(0, 50));
    list_->setGap(kRowGap);
    addChild(list_);
}

void SceneMore::onExit() {
    SceneTabMenuBase::onExit();
}

}  // namespace KRV
