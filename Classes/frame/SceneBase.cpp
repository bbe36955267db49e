/*
 * Pumps server replies for the screen on stage and checks now and then whether the world-boss
 * banner is due. Entering makes the layer current and schedules updateHttpCallback; each call
 * drains HttpConnector::_resQ under the mutex and then moves the banner countdown, and leaving
 * unschedules it. A reply that cannot be completed goes to an alert whose buttons call the
 * connector's retry or reLogin. The countdown and the alert flag are static, so they carry over
 * from one screen to the next until resetStatics.
 */
#include "frame/SceneBase.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/MissionListModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "net/HttpConnector.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/TextureCache.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace KRV {

bool SceneBase::_isVisibleNetworkRetry = false;
int SceneBase::_timerCount = SceneBase::kBannerCountStart;

namespace {

constexpr float kBannerSlideSeconds = 0.5f;
constexpr float kBannerLabelSize = 16;
constexpr float kBannerLabelMaxWidth = 210;
constexpr float kBannerIconScale = 0.6f;
constexpr unsigned char kBannerIconOpacity = 127;
constexpr const char* kBannerSheet = "mainpage.plist";
constexpr const char* kBannerIcon = "main_btn_hell_open.png";

bool bossPushOn() {
    // The default of true shows the banner to players who have no stored choice.
    return g2d::UserDefault::getInstance()->getBoolForKey("isHellBossPushNoti", true);
}

}  // namespace

void SceneBase::resetStatics() {
    _isVisibleNetworkRetry = false;
    _timerCount = kBannerCountStart;
}

SceneBase* SceneBase::create() {
    auto* screen = new SceneBase();
    screen->init();
    return g2d::autoreleased(screen);
}

SceneBase::~SceneBase() = default;

void SceneBase::onEnter() {
    g2d::Layer::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    schedule(schedule_selector(SceneBase::updateHttpCallback));
}

void SceneBase::onExit() {
    vu::hideLoadingBar();
    unschedule(schedule_selector(SceneBase::updateHttpCallback));
    g2d::TextureCache::getInstance()->removeUnusedTextures();
    g2d::Layer::onExit();
}

// --- reply pump ---------------------------------------------------------------------------------

void SceneBase::updateHttpCallback(float /*dt*/) {
    if (!drainReplies()) return;  // the alert opened: this frame does not count for the banner
    countDownBanner(this);
}

// Handles the waiting replies in order until one is lost. With A answered, B lost and C behind
// them, A is released after the unlock, B goes to the alert, C stays queued and the result is
// false.
bool SceneBase::drainReplies() {
    ewMutex& mutex = ewMutex::inst();
    // A busy lock reports true, so the banner countdown still moves on such a frame.
    if (!mutex.tryLock()) return true;  // the host is queueing; the replies wait a frame
    // Destroyed after the lock is released, so the mutex is never held while a connector goes.
    std::vector<HttpConnector*> finished;
    bool completed = true;
    auto& queue = HttpConnector::_resQ;
    while (!queue.empty()) {
        HttpConnector* connector = queue.front();
        if (connector == nullptr) {
            queue.pop_front();
            continue;
        }
        // A connector that is already done is dropped without running its callback here; otherwise
        // callback() runs with the mutex held, and only a result of 1 counts as handled.
        if (connector->isDone() || connector->callback() == 1) {
            queue.pop_front();
            finished.push_back(connector);
            continue;
        }
        // Lost answer: the alert owns the connector; the ones behind it wait for the next frame.
        queue.pop_front();
        // The connector has left the queue and is not put in finished, so the release loop below
        // does not touch it while the alert's buttons still need it.
        vu::hideLoadingBar();
        runServerAlert(this, connector);
        completed = false;
        break;
    }
    mutex.unlock();
    for (HttpConnector* connector : finished) connector->release();
    return completed;
}

void SceneBase::runServerAlert(g2d::Node* node, HttpConnector* connector) {
    if (connector == nullptr) return;
    g2d::Node* parent = node;
    if (parent == nullptr) parent = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (parent == nullptr) parent = g2d::Director::getInstance()->getRunningScene();
    if (parent == nullptr) {
        ZRLog::log("SceneBase::runServerAlert: no screen to open the alert on");
        return;
    }
    // Set only once a parent is found, so the early returns above leave the flag as it was.
    _isVisibleNetworkRetry = true;
    PopupDialog::addSelectDialog(
        parent, vu::text("COMMON", "NOTICE"), vu::text("COMMON", "NETWORK_CONNECT_WARNING"), connector,
        vu::text("BUTTON", "RETRY"), menu_selector(HttpConnector::retry), vu::text("BUTTON", "RELOGIN"),
        menu_selector(HttpConnector::reLogin), PopupDialog::kAlignCenter);
}

void SceneBase::runHttpCallback(g2d::Node* /*node*/, void* connector) {
    // The result is ignored here: unlike the drain, this path neither opens the alert nor releases
    // the connector.
    if (connector != nullptr) static_cast<HttpConnector*>(connector)->callback();
}

// --- world-boss banner -----------------------------------------------------------------------------

void SceneBase::countDownBanner(SceneBase* screen) {
    // From 100, a hundred calls bring the count to 0 and the next one makes the check and rewinds,
    // which gives a period of 101 calls.
    if (_timerCount > 0) {
        --_timerCount;
        return;
    }
    screen->showTopAlarm(kBannerHoldSeconds);
    _timerCount = kBannerCountStart;
}

// A time that yields no value counts as not yet come. With an opening at 1000, a clock of 999
// leaves 1 and is too early, while 1000 leaves 0 and passes, as does a later clock.
bool SceneBase::worldBossOpeningHasCome() {
    const std::string& openTime = AccountModel::inst().worldBossOpenTime;
    const std::optional<std::int64_t> opening = g2d::Clock::fromLocal(GameData::strToTime(openTime));
    if (!opening) return false;
    return *opening - GameData::getInstance()->getGlovalTime() < 1;
}

void SceneBase::showTopAlarm(float hold) {
    // Returning here or at the opening test keeps the stored time, so a later check tries again;
    // it is cleared only when the banner is really shown.
    if (AccountModel::inst().worldBossOpenTime.empty() || !bossPushOn()) return;
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBannerSheet);
    if (!worldBossOpeningHasCome()) return;
    // Once per announced opening.
    AccountModel::inst().worldBossOpenTime.clear();
    addBanner(hold);
}

void SceneBase::addBanner(float hold) {
    const g2d::Size window = g2d::Director::getInstance()->getWinSize();
    g2d::LayerColor* banner =
        g2d::LayerColor::create(g2d::Color4B(255, 0, 0, 235), window.width, kBannerHeight);
    banner->setPosition(g2d::Vec2(0, window.height));  // just above the top edge
    addChild(banner, kBannerDepth);

    // Without the icon's frame the banner still appears, with its text alone.
    if (g2d::Sprite* icon = g2d::Sprite::createWithSpriteFrameName(kBannerIcon)) {
        icon->setScale(kBannerIconScale);
        icon->setOpacity(kBannerIconOpacity);
        // The content width ignores the scale: an icon 100 wide is drawn 60 wide and placed at x =
        // 45.
        icon->setPosition(g2d::Vec2(icon->getContentSize().width * 0.35f + 10, kBannerHeight / 2));
        banner->addChild(icon);
    }
    g2d::LabelTTF* label = g2d::LabelTTF::create(
        vu::text("WORLDBOSS", "WORLDBOSS_APPEAR"), GameData::getInstance()->getFontName(), kBannerLabelSize,
        g2d::Size(), g2d::TextHAlignment::CENTER, g2d::TextVAlignment::CENTER);
    label->setColor(g2d::Color3B(255, 255, 255));
    label->setPosition(g2d::Vec2(window.width / 2 + 8, kBannerHeight / 2));
    const float width = label->getContentSize().width;
    // A long translation is squeezed sideways only: a label 280 wide gets a scale of 0.75 and
    // keeps its height.
    if (width > kBannerLabelMaxWidth) label->setScaleX(kBannerLabelMaxWidth / width);
    banner->addChild(label);

    // The second move undoes the first, and RemoveSelf must come last to take the banner out once
    // it is back above the edge. With a hold of 3 seconds the whole run lasts 4.
    banner->runAction(g2d::Sequence::create(
        g2d::MoveBy::create(kBannerSlideSeconds, g2d::Vec2(0, -kBannerHeight)), g2d::DelayTime::create(hold),
        g2d::MoveBy::create(kBannerSlideSeconds, g2d::Vec2(0, kBannerHeight)), g2d::RemoveSelf::create()));
}

// --- dialog handlers ----------------------------------------------------------------------------

void SceneBase::cbSendLogin(g2d::Ref* /*sender*/) {
    if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer()) vu::showLoadingBar(layer);
    HttpRequest::Account::login(AccountModel::inst().key, this,
                                httpcallback_selector(SceneBase::ncbSendLogin));
}

// Success and error end alike: the handler only takes down the loading bar that cbSendLogin put
// up.
void SceneBase::ncbSendLogin(const std::string& /*error*/, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
}

void SceneBase::cbReLogin(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
}

void SceneBase::cbToMain(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(PageFactories::kHomePage, 0));
}

// --- completed missions -------------------------------------------------------------------------

void SceneBase::checkMissionComplete() {
    // Held by reference, so the clear at the end empties the model's own list and the same
    // missions are not announced again.
    std::vector<int>& completed = MissionListModel::inst().newlyCompleted;
    if (completed.empty()) return;
    const std::string title = vu::text("COMMON", "NOTICE");
    const std::string format = vu::text("MISSION", "COMPLETTE_MSG");
    for (const int id : completed) {
        // Mission 7 looks up the key "TITLE7", and that title fills the placeholder of the shared
        // message.
        const std::string missionTitle = vu::text("MISSION", "TITLE" + std::to_string(id));
        PopupDialog::addOKDialog(this, title, vu::formatText(format, {missionTitle}), kMissionDialogFontSize,
                                 nullptr, nullptr, PopupDialog::kAlignCenter);
    }
    completed.clear();
}

}  // namespace KRV
