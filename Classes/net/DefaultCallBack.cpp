#include "net/DefaultCallBack.h"

#include "Engine/ZR_Engine.h"
#include "data/model/ReplyAccess.h"
#include "frame/PopupDialog.h"
#include "frame/SceneBase.h"
#include "net/RewardObject.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

DefaultCallBack* g_callbackobj = &DefaultCallBack::inst();

namespace {

constexpr const char* kSessionLost = "86";
constexpr const char* kLoggedOut = "2";
constexpr const char* kBattleGaugeEmpty = "1113";

std::string localized(const std::string& group, const std::string& key) {
    return vu::Localization::instance()->getValue(group, key);
}

std::string noticeTitle() {
    return localized("COMMON", "NOTICE");
}

bool endsTheSession(const std::string& error) {
    return error == "95" || error == "42" || error == "1101";
}

// The screen's own layer: the running scene's first child.
g2d::Node* runningScreenLayer() {
    g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return ZR_ENGINE::ZR_Engine::getCurrentLayer();
    return scene->getChildren().front();
}

// The server's own message for a lost session.
void showServerMessage(const Json::Value& data) {
    vu::hideLoadingBar();
    g2d::Node* parent = runningScreenLayer();
    if (parent != nullptr) KRV::PopupDialog::addAlertDialog(parent, noticeTitle(), asString(data, "msg", ""));
}

// An OK dialog whose button runs one of the screen base's handlers. A current layer that is no
// SceneBase gets a dialog that only closes: there is no screen to run the handler on.
void showSessionDialog(const std::string& code, g2d::SEL_MenuHandler onOK) {
    vu::hideLoadingBar();
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (layer == nullptr) return;
    auto* screen = dynamic_cast<KRV::SceneBase*>(layer);
    KRV::PopupDialog::addOKDialog(layer, noticeTitle(), localized("ERROR", code), screen,
                                  screen != nullptr ? onOK : nullptr);
}

void showGeneralError(const std::string& error) {
    ZRLog::log("error = %s", error.c_str());
    std::string text = localized("ERROR", error);
    if (text.empty()) text = error;
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (layer != nullptr) KRV::PopupDialog::addAlertDialog(layer, noticeTitle(), text);
}

}  // namespace

DefaultCallBack& DefaultCallBack::inst() {
    static auto* instance = new DefaultCallBack();  // receivers may still be called during exit
    return *instance;
}

int DefaultCallBack::checkError(const std::string& error, const Json::Value& data) {
    if (error.empty()) return 0;
    if (error == kSessionLost) {
        if (data.isNull()) {
            // The dialog below then opens on the title screen, the current layer from now on.
            ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneTitle::scene());
        } else if (hasMember(data, "msg")) {
            showServerMessage(data);
            return 1;
        }
    } else if (error == kLoggedOut) {
        showSessionDialog(error, menu_selector(KRV::SceneBase::cbSendLogin));
        return 1;
    } else if (endsTheSession(error)) {
        showSessionDialog(error, menu_selector(KRV::SceneBase::cbReLogin));
        return 1;
    } else if (error == kBattleGaugeEmpty) {
        return 1;  // the pre-battle screen offers its own refill
    }
    showGeneralError(error);
    return 1;
}

bool DefaultCallBack::endsSession(const std::string& error) {
    return error == kSessionLost || error == kLoggedOut || endsTheSession(error);
}

void DefaultCallBack::getStreakReward(const Json::Value& value) {
    getReward(value);
}
