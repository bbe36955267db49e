/*
 * Shows the title picture and runs the log-in as a chain of requests that all answer to
 * ncbGetInfo. The static infoProgress tells that callback which answer it is looking at, so each
 * step sets it before sending its request. startLogin opens the chain, on the first frame or by a
 * touch, and the last answer changes to the download screen. An error at any step goes to
 * offerTapToRetry, which undoes what startLogin set up so that a touch can begin again.
 */
#include "scenes/entry/SceneTitle.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequestAccount.h"
#include "net/JNIController.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/SceneDownload.h"
#include "ui/Localization.h"
#include "ui/VuHelpers.h"
#include "ui/ZRLog.h"

namespace KRV {

// Shared by all title layers, so an old value can outlive a screen; startLogin sets it back before
// the first request.
int SceneTitle::infoProgress = SceneTitle::kLoginSent;

namespace {

constexpr float kStatusSize = 12;
constexpr int kTipCount = 15;

std::string localized(const std::string& group, const std::string& key) {
    return vu::Localization::instance()->getValue(group, key);
}

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

}  // namespace

g2d::Scene* SceneTitle::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneTitle::scene);
}

SceneTitle* SceneTitle::create() {
    auto* layer = new SceneTitle();
    layer->init();
    return g2d::autoreleased(layer);
}

int SceneTitle::pushTypeForStoreBuild(int storeBuild) {
    switch (storeBuild) {
        case 1:
            return 4;
        case 2:
            return 3;
        default:
            return 2;
    }
}

void SceneTitle::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    addEntryPicture(this, "title_0.jpg", ZR_ENGINE::ZR_Engine::WIN_CENTER, 0, vu::kAlignCenter);
    status_ = vu::addLabel(this, kTapToStart, nullptr, kStatusSize, g2d::Color3B(216, 199, 155),
                           g2d::Vec2(160, 20), 1, vu::kAlignCenter);
    blinkStatus();
    // Started on the first frame on stage rather than inside the scene switch.
    if (!settings()->getBoolForKey(kWaitForTapSetting, false)) {
        // When the setting is true nothing starts by itself, and a touch has to call startLogin.
        scheduleOnce(schedule_selector(SceneTitle::startLoginOnStage), 0);
    }
    JNIController::sharedJNIcontroller()->showTarnpixLiveBtn(false);
}

void SceneTitle::onExit() {
    SceneBase::onExit();
}

void SceneTitle::keyBackClicked() {
    JNIController::sharedJNIcontroller()->gameExit();
}

void SceneTitle::blinkStatus() {
    // One round takes 1.3 seconds, with the 0.3 second pause while the text is invisible.
    status_->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::FadeOut::create(0.5f), g2d::DelayTime::create(0.3f), g2d::FadeIn::create(0.5f))));
}

void SceneTitle::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    if (!loggingIn_) startLogin();
}

void SceneTitle::startLoginOnStage(float /*dt*/) {
    // A touch may have started the log-in before this callback runs, so the flag is checked here
    // as well.
    if (!loggingIn_) startLogin();
}

void SceneTitle::startLogin() {
    // Set before anything else, so that further touches cannot open a second chain beside this
    // one.
    loggingIn_ = true;
    const std::string accountKey = settings()->getStringForKey(kAccountKeySetting, "");
    status_->stopAllActions();
    // Stopping the blink can leave the text half faded or invisible, so full opacity is restored
    // by hand.
    status_->setOpacity(255);
    status_->setString(localized("COMMON", "LOADING0"));
    schedule(schedule_selector(SceneTitle::tick), kTipSeconds);
    infoProgress = kLoginSent;
    vu::showLoadingBar(this);
    HttpRequest::Account::login(accountKey, this, httpcallback_selector(SceneTitle::ncbGetInfo));
}

void SceneTitle::tick(float /*dt*/) {
    const int tip = ZR_ENGINE::ZR_Math::getRandom(1, kTipCount + 1);
    status_->setString(localized("COMMON", "LOADING" + std::to_string(tip)));
}

void SceneTitle::ncbGetInfo(const std::string& error, const Json::Value& /*data*/) {
    // A failure at any step gives up the whole chain: the retry logs in again and does not resume
    // at the failed request.
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        offerTapToRetry();
        return;
    }
    // The value moves 0, 11, 12: the log-in answer asks for the player data, that answer sends the
    // push token, and the third leaves the screen.
    switch (infoProgress) {
        case kLoginSent:
            requestUserInfos();
            break;
        case kUserDataRequested:
            requestPushToken();
            break;
        case kPushTokenSent:
            clearDeliveredPushToken();
            ZR_ENGINE::ZR_Engine::changeScene(SceneDownload::scene());
            break;
        default:
            break;
    }
}

void SceneTitle::requestUserInfos() {
    infoProgress = kUserDataRequested;
    HttpRequest::Account::getUserInfos(LoginInfoModel::inst().key, this,
                                       httpcallback_selector(SceneTitle::ncbGetInfo));
}

// Sent even when empty; the token the host delivered goes out once.
void SceneTitle::requestPushToken() {
    infoProgress = kPushTokenSent;
    // The sent token is kept because the stored one can change before the answer comes;
    // clearDeliveredPushToken compares the two.
    sentPushToken_ = settings()->getStringForKey(JNIController::kPushTokenKey, "");
    HttpRequest::Account::setPushToken(LoginInfoModel::inst().key,
                                       pushTypeForStoreBuild(JNIController::m_marketInfo), sentPushToken_,
                                       this, httpcallback_selector(SceneTitle::ncbGetInfo));
}

// Only once the server has taken it, and only when the host has not delivered a newer one meanwhile.
void SceneTitle::clearDeliveredPushToken() {
    if (sentPushToken_.empty()) return;
    // If "A" was sent and the setting now holds "B", "B" stays stored for the next log-in.
    if (settings()->getStringForKey(JNIController::kPushTokenKey, "") == sentPushToken_) {
        settings()->setStringForKey(JNIController::kPushTokenKey, "");
        settings()->flush();
    }
    sentPushToken_.clear();
}

// The error policy's dialog explains the failure; a tap on the title then starts a new log-in.
void SceneTitle::offerTapToRetry() {
    vu::hideLoadingBar();
    // Left running, the tick would replace the tap text with a loading tip within two seconds.
    unschedule(schedule_selector(SceneTitle::tick));
    loggingIn_ = false;
    sentPushToken_.clear();
    status_->setString(kTapToStart);
    blinkStatus();
}

}  // namespace KRV
