/*
 * Shows the daily missions' page as a frame without any mission rows. Entering it with mode 0
 * creates the list, raises the loading bar and asks for the missions; the reply then lowers the
 * bar and adds the top row and the final row with its buttons. Both button handlers lead to the
 * notice page.
 */
#include "scenes/events/SceneMissionDaily.h"

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PageFactories.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestEvent.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/events/MissionPageFrame.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"

namespace KRV {

int SceneMissionDaily::mode = 0;
int SceneMissionDaily::totalPage = 1;
int SceneMissionDaily::currentPage = 1;

void SceneMissionDaily::resetStatics() {
    mode = 0;
    totalPage = 1;
    currentPage = 1;
}

SceneMissionDaily* SceneMissionDaily::create() {
    return initialisedScreen(new SceneMissionDaily(), kName);
}

g2d::Scene* SceneMissionDaily::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMissionDaily::scene);
}

void SceneMissionDaily::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    MissionPageFrame::addBackground(this);
    // Any other mode leaves list_ null and sends no request, so no loading bar is raised that a
    // reply would have to take down.
    if (mode != 0) return;
    list_ = MissionPageFrame::addList(this);
    vu::showLoadingBar(this);
    HttpRequest::Event::getDailyMission(LoginInfoModel::inst().key, this,
                                        httpcallback_selector(SceneMissionDaily::drawAll));
}

void SceneMissionDaily::onEnterTransitionDidFinish() {
    g2d::Layer::onEnterTransitionDidFinish();
}

void SceneMissionDaily::drawAll(const std::string& /*error*/, const Json::Value& /*data*/) {
    // Comes before the list check, so the bar raised in onEnter goes away on each reply, including
    // one that carries an error.
    vu::hideLoadingBar();
    if (list_ == nullptr) return;
    // The top row the other mission pages start with keeps the button clear of the title bar.
    MissionPageFrame::addTopRow(list_);
    MissionPageFrame::addFinalRow(
        this, list_, vu::text("DAILYMISSION", "GOBACK"), vu::text("DAILYMISSION", "TITLE"), this,
        menu_selector(SceneMissionDaily::cbOK), menu_selector(SceneMissionDaily::cbBack));
}

void SceneMissionDaily::cbBack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneNotice", 0));
}

void SceneMissionDaily::cbOK(g2d::Ref* sender) {
    // Both buttons of the final row leave the page the same way.
    cbBack(sender);
}

}  // namespace KRV
