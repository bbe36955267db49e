/*
 * Brings the app up and carries it through trips to the background. Launch sets resolution, search
 * paths, sound, language and server address, then installs the request feedback, starts analytics
 * and starts the logo scene last. Going to the background stops drawing and music, notes the time
 * and may log out; coming back either restarts at the title screen, when the absence was too long,
 * or logs in again. Both directions ask the same test whether the session may be touched, so they
 * stay in step.
 */
#include "app/AppDelegate.h"

#include "data/model/LocalizedBossName.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "app/AppConfig.h"
#include "app/ScreenResolution.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupLoading.h"
#include "net/HttpRequest/HttpRequestParty.h"
#include "net/HttpRequestAccount.h"
#include "net/HttpRequestAddress.h"
#include "net/JNIController.h"
#include "net/ResourceDocu.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/TextureCache.h"
#include "scenes/entry/SceneLogo.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/TableViewScrollBars.h"
#include "ui/ZRLog.h"

AppDelegate* AppDelegate::instance_ = nullptr;

AppDelegate::AppDelegate() {
    instance_ = this;
}

AppDelegate::~AppDelegate() {
    g2d::AudioEngine::getInstance()->end();
    // The check leaves the pointer alone when a delegate built later has already replaced this
    // one.
    if (instance_ == this) instance_ = nullptr;
}

bool AppDelegate::applicationDidFinishLaunching() {
    g2d::Director* director = g2d::Director::getInstance();
    const KRV::ScreenResolution resolution = KRV::ScreenResolution::forFrame(director->getFrameSize());
    director->setContentScaleFactor(resolution.contentScale);
    KRV::GameData::getInstance()->setRetina(resolution.retina);
    JNIController::sharedJNIcontroller()->applyMarket();
    // Has to run before prepareScrollBars, which finds scroll.plist through the search paths set
    // here.
    applyScreenResolution(resolution);
    // The engine draws flat 2D, so there is no depth test to switch off.
    director->setAnimationInterval(kFrameInterval);
    ZR_ENGINE::ZR_Engine::initEngine(director);
    applySoundSettings();
    KRV::GameData::getInstance()->setLanguage();
    // Models pick boss names in the game's language without knowing the game object.
    LocalizedBossName::setLanguageSource([] { return KRV::GameData::getInstance()->getLanguage(); });
    // Held by a RefPtr so the scene stays alive through the remaining steps until startScene takes
    // it at the end.
    const g2d::RefPtr<g2d::Scene> logo(KRV::SceneLogo::scene());
    // Gives requests an address to go to before the server has named another.
    HttpRequest::Address::set(KRV::AppConfig::kDefaultApiHost, KRV::AppConfig::kApiPort);
    prepareScrollBars();
    installRequestFeedback();
    g2d::FileUtils::getInstance()->setPopupNotify(false);
    startAnalytics();
    ZR_ENGINE::ZR_Engine::startScene(logo.get());
    return true;
}

void AppDelegate::installRequestFeedback() {
    KRV::PopupLoading::installAsLoadingBar();
    HttpRequest::Party::installSeatSender();
}

// Downloaded files in the writable folder shadow the app's own files of the same name.
void AppDelegate::applyScreenResolution(const KRV::ScreenResolution& resolution) {
    KRV::GameData* game = KRV::GameData::getInstance();
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    files->setSearchPaths({game->getExternalPath(), game->getAppPath()});
    files->setSearchResolutionsOrder({resolution.resourceFolder});
    g2d::Director::getInstance()->setDesignResolutionSize(resolution.designSize.width,
                                                          resolution.designSize.height, resolution.policy);
}

void AppDelegate::applySoundSettings() {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    ZR_ENGINE::ZR_Sound* sound = ZR_ENGINE::ZR_Sound::GetInstance();
    // A setting that was never saved counts as on, here and for effects.
    const bool music = settings->getBoolForKey("option_music", true);
    // Music off uses both the switch and volume 0, while effects have no switch and are muted by
    // volume alone.
    sound->setOnOffBGM(music);
    sound->setVolumeBGM(music ? 1.0f : 0.0f);
    sound->setVolumeEffect(settings->getBoolForKey("option_sound", true) ? 1.0f : 0.0f);
}

void AppDelegate::prepareScrollBars() {
    // Set before the load, so the names are in place even when scroll.plist is missing and the
    // function returns early.
    vu::TableView::_scrollBarNames = {"scroll_bg_top.png", "scroll_bg_bottom.png", "scroll_bg_middle.png",
                                      "scroll_top.png",    "scroll_bottom.png",    "scroll_middle.png"};
    if (!g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("scroll.plist")) {
        ZRLog::log("AppDelegate: no scroll.plist");
        return;
    }
    // Scroll bars are drawn pixel for pixel; smoothing would blur their one-pixel edges.
    if (g2d::Texture2D* texture = g2d::TextureCache::getInstance()->textureForKey("scroll.png")) {
        texture->setAliasTexParameters();
    }
}

void AppDelegate::startAnalytics() {
    analytics::AnalyticsClient* client = analytics::AnalyticsClient::getInstance();
    // Without a version from the host, an empty text is sent.
    client->setAppVersion(JNIController::sharedJNIcontroller()->getVersion().value_or(""));
    client->setDebugLogEnabled(true);
    client->setSessionContinueSeconds(KRV::AppConfig::kAnalyticsSessionContinueSeconds);
    client->setSecureTransportEnabled(true);
    // Comes last so that the session begins with the settings above.
    client->startSession(KRV::AppConfig::kAnalyticsApiKey);
}

// True only when neither one-visit flag is set, the resources are up to date and a login key
// exists. A set flag means the player is expected straight back, so the session is left open on
// the way out and not reopened on return.
bool AppDelegate::mayTouchSession() {
    return !JNIController::_doFacebookWork && !JNIController::_doReview &&
           HttpRequest::ResourceDocu::inst().isUpToDate() && !LoginInfoModel::inst().key.empty();
}

// Uses up one flag per return, so the next trip to the background is treated normally again. If
// both are set, the second lasts until the return after that; if neither is, nothing happens.
void AppDelegate::clearOneVisitFlag() {
    if (JNIController::_doFacebookWork) {
        JNIController::_doFacebookWork = false;
    } else if (JNIController::_doReview) {
        JNIController::_doReview = false;
    }
}

void AppDelegate::applicationDidEnterBackground() {
    ZRLog::log("AppDelegate::applicationDidEnterBackground >>");
    g2d::Director* director = g2d::Director::getInstance();
    director->stopAnimation();
    director->pause();
    g2d::AudioEngine::getInstance()->pauseBackgroundMusic();
    // Read again on return to measure how long the app was away.
    backgroundTime_ = g2d::Clock::nowSeconds();
    wasInBackground_ = true;
    // Nobody waits for the reply: the app may be gone before it arrives.
    if (mayTouchSession()) HttpRequest::Account::logout(LoginInfoModel::inst().key);
    ZRLog::log("AppDelegate::applicationDidEnterBackground <<");
}

void AppDelegate::applicationWillEnterForeground() {
    ZRLog::log("AppDelegate::applicationWillEnterForeground >>");
    g2d::Director* director = g2d::Director::getInstance();
    // Undoes the pause and stop of applicationDidEnterBackground in reverse order.
    director->resume();
    director->startAnimation();
    // Strictly greater: an absence of exactly kRestartAfterSeconds still keeps the current screen.
    // The flag skips the test until backgroundTime_ has been set once.
    if (wasInBackground_ && g2d::Clock::nowSeconds() - backgroundTime_ > kRestartAfterSeconds) {
        // The old session is stale; the title screen logs in from scratch.
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneTitle::scene());
        // Both flags are dropped, not just one as in clearOneVisitFlag; a leftover flag would hold
        // back the next logout.
        JNIController::_doFacebookWork = false;
        JNIController::_doReview = false;
        ZRLog::log("AppDelegate::applicationWillEnterForeground <<");
        return;
    }
    // With no scene running there is no screen to return to, so no login is sent and the flags
    // stay.
    if (!director->getRunningScene()) return;
    if (mayTouchSession()) {
        // Reopens the session that the trip to the background closed: the logout used the login
        // key, the login uses the account key.
        HttpRequest::Account::login(AccountModel::inst().key);
    } else {
        clearOneVisitFlag();
    }
    ZRLog::log("AppDelegate::applicationWillEnterForeground <<");
}

// Counterpart of the pause in applicationDidEnterBackground. The return to the foreground does not
// restart the music itself, so it stays paused until it is resumed through a call such as this.
void AppDelegate::resumeMusic() {
    g2d::AudioEngine::getInstance()->resumeBackgroundMusic();
}
