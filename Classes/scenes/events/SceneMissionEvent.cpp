#include "scenes/events/SceneMissionEvent.h"

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestEvent.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

g2d::UserDefault& store() {
    return *g2d::UserDefault::getInstance();
}

std::string keyName(int key) {
    return vu::formatText(SceneMissionEvent::kKeyFormat, key);
}

}  // namespace

SceneMissionEvent* SceneMissionEvent::create() {
    auto* receiver = new SceneMissionEvent();
    receiver->setName("SceneMissionEvent");
    return g2d::autoreleased(receiver);
}

int SceneMissionEvent::foundKeys() {
    int found = 0;
    for (int key = 1; key <= kKeyCount; ++key)
        if (store().getBoolForKey(keyName(key), false)) ++found;
    return found;
}

void SceneMissionEvent::eventAlreadyClear(bool /*cleared*/) {
    for (int key = 1; key <= kKeyCount; ++key) store().setBoolForKey(keyName(key), true);
    store().setBoolForKey(kAllFoundKey, true);
}

void SceneMissionEvent::achieveSearchKey(g2d::Node* node, int key) {
    if (AccountModel::inst().openEvent) {
        eventAlreadyClear(true);
        return;
    }
    if (key < 1 || key > kKeyCount) return;
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("banner.plist", "banner.png");
    const bool wasFound = store().getBoolForKey(keyName(key), false);
    store().setBoolForKey(keyName(key), true);
    const int found = foundKeys();
    if (found == kKeyCount) {
        // Offered until a claim succeeds: a refused claim may be tried again on the next key screen.
        if (!store().getBoolForKey(kAllFoundKey, false)) offerClaim();
        return;
    }
    if (!wasFound) showFoundKey(node, found);
}

void SceneMissionEvent::offerClaim() {
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (layer == nullptr) return;
    SceneMissionEvent* receiver = create();
    layer->addChild(receiver);
    PopupDialog::addOKDialog(
        layer, "", vu::formatText(vu::text("EVENTMISSION", "KEYSEARCHEVENT2"), kKeyCount, kKeyCount),
        receiver, menu_selector(SceneMissionEvent::cbAchievePopupOk));
}

void SceneMissionEvent::showFoundKey(g2d::Node* node, int found) {
    if (node == nullptr) return;
    PopupDialog* dialog = PopupDialog::addAlertDialog(
        node, "", vu::formatText(vu::text("EVENTMISSION", "KEYSEARCHEVENT1"), found, kKeyCount));
    g2d::Sprite* background = dialog ? dialog->getBg() : nullptr;
    if (background == nullptr) return;
    const g2d::Size size = background->getContentSize();
    vu::addSpriteFrame(background, "keyicon.png", g2d::Point(size.width / 2, size.height * 6 / 7), 1,
                       vu::kAlignCenter);
}

void SceneMissionEvent::cbAchievePopupOk(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    HttpRequest::Event::openEventReward(LoginInfoModel::inst().key, this,
                                        httpcallback_selector(SceneMissionEvent::achieveSeuccess));
}

void SceneMissionEvent::achieveSeuccess(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    store().setBoolForKey(kAllFoundKey, true);
    store().flush();
    // The shared reply handler has queued the event's reward.
    if (!SceneReward::isExist()) return;
    ScenePuzzle::gameMode = ScenePuzzle::MODE_REWARD_ONLY;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV
