/*
 * Drives the application object through launch, a repeated renderer start, and trips to the
 * background and back, then reads the results from the engine's shared state. AppFixture supplies
 * a temporary folder, a frozen clock and freshly reset singletons, so a test lays out its files
 * and stored options first and starts the game afterwards. The launch tests look at what a start
 * leaves behind: search paths, scale, sound, analytics session and the logo screen. The
 * parameterized trip test sets session state and visit flags, sends the application away, advances
 * the clock and brings it back. It then compares the account calls sent in each half of the trip,
 * the current screen and the flags with one row of the table.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "host/desktop/NativeEntries.h"
#include "net/ResourceDocu.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/entry/SceneLogo.h"
#include "scenes/entry/SceneTitle.h"
#include "tests/Classes/app/AppFixture.h"
#include "tests/platform/engine/sprite/AtlasFixture.h"

namespace {

using Calls = std::vector<HttpRequest::Account::SentCall>;

// The screen layer of the scene the game last switched to.
template <typename Screen>
bool currentScreenIs() {
    // A missing scene, or one holding no child or more than one, counts as no match. The cast also
    // accepts classes derived from Screen.
    g2d::Scene* scene = ZR_ENGINE::ZR_Engine::getCurrentScene();
    if (!scene || scene->getChildrenCount() != 1) return false;
    return dynamic_cast<Screen*>(scene->getChildren().front()) != nullptr;
}

class AppStartTest : public AppFixture {};

TEST_F(AppStartTest, LaunchSetsUpTheEngineAndShowsTheLogo) {
    // The atlas has to exist before startGame, because the launch is what loads it. It goes into
    // the medium folder since a frame 720 wide selects that folder.
    g2d::testing::writeSolidPng(folder, "app/medium/scroll.png", 8, 8);
    folder.write("app/medium/scroll.plist",
                 g2d::testing::atlasPlist(
                     g2d::testing::format2Frame("scroll_top.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"),
                     g2d::testing::metadata(2, "scroll.png")));
    startGame(720, 1280);

    g2d::Director* director = g2d::Director::getInstance();
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    // The order matters: the writable folder is searched before the app folder, so a file present
    // in both is taken from the writable one.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{folder.file("writable") + "/", folder.file("app") + "/"}));
    EXPECT_EQ(files->getSearchResolutionsOrder().front(), "medium/");
    EXPECT_FALSE(files->isPopupNotify());
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2);
    EXPECT_EQ(director->getResolutionPolicy(), g2d::ResolutionPolicy::ShowAll);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    EXPECT_FLOAT_EQ(ZR_ENGINE::ZR_Engine::WIN_SIZE.width, 320);
    // The design width is fixed at 320 and the height follows the frame's ratio: 1280 * 320 / 720
    // = 568.9.
    EXPECT_NEAR(ZR_ENGINE::ZR_Engine::WIN_SIZE.height, 568.9f, 0.1f);
    EXPECT_EQ(KRV::GameData::getInstance()->getRetina(), 1);

    EXPECT_EQ(HttpRequest::Address::getHost(), KRV::AppConfig::kDefaultApiHost);
    EXPECT_EQ(HttpRequest::Address::getPort(), 443);
    EXPECT_EQ(vu::TableView::_scrollBarNames[0], "scroll_bg_top.png");
    EXPECT_EQ(vu::TableView::_scrollBarNames[5], "scroll_middle.png");
    // Finding the frame by name shows that the atlas written above was really loaded, and its
    // texture gives access to the smoothing setting.
    g2d::SpriteFrame* bar = g2d::SpriteFrameCache::getInstance()->findSpriteFrame("scroll_top.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->getTexture()->isAntiAlias());

    analytics::AnalyticsClient* client = analytics::AnalyticsClient::getInstance();
    EXPECT_TRUE(client->isSessionActive());
    EXPECT_EQ(client->getApiKey(), KRV::AppConfig::kAnalyticsApiKey);
    EXPECT_EQ(client->getApiKey().size(), 20u);
    EXPECT_EQ(client->getSessionContinueSeconds(), 143);
    EXPECT_TRUE(client->isDebugLogEnabled());
    EXPECT_TRUE(client->isSecureTransportEnabled());

    EXPECT_TRUE(currentScreenIs<KRV::SceneLogo>());
    // The two can be compared because startGame has already run one frame, which makes the
    // requested scene the director's running one.
    EXPECT_EQ(director->getRunningScene(), ZR_ENGINE::ZR_Engine::getCurrentScene());
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), director->getRunningScene()->getChildren().front());
}

TEST_F(AppStartTest, StoredSoundOptionsKeepMusicAndEffectsOff) {
    // Both options must be stored before the start, which takes its volumes from them.
    g2d::UserDefault::getInstance()->setBoolForKey("option_music", false);
    g2d::UserDefault::getInstance()->setBoolForKey("option_sound", false);
    // A 320 by 480 frame uses the small folder. The music file is put there so that the silence
    // below comes from the option and not from a missing file.
    folder.write("app/small/ui_bgm.mp3", "music");
    startGame(320, 480);

    g2d::AudioEngine* audio = g2d::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0);
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(KRV::GameData::getInstance()->getRetina(), 0);
}

TEST_F(AppStartTest, MissingSettingsMeanSoundOn) {
    // Nothing has been stored since the fixture reset the user defaults, so this start sees
    // neither sound key.
    startGame();
    EXPECT_TRUE(ZR_ENGINE::ZR_Sound::GetInstance()->isOnBGM());
    EXPECT_FLOAT_EQ(g2d::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1);
    EXPECT_FLOAT_EQ(g2d::AudioEngine::getInstance()->getEffectsVolume(), 1);
}

TEST_F(AppStartTest, SecondRendererStartCreatesNothingAndDoesNotRestart) {
    // This test goes through the renderer entry instead of startGame, so the frame size checked at
    // the end comes from that call and not from the fixture.
    Java_com_g2d_lib_G2DRenderer_nativeInit(nullptr, nullptr, 640, 960);
    g2d::Director::getInstance()->mainLoop(1.0f / 30);
    AppDelegate* first = AppDelegate::sharedAppDelegate();
    ASSERT_NE(first, nullptr);
    g2d::Scene* running = g2d::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(currentScreenIs<KRV::SceneLogo>());

    Java_com_g2d_lib_G2DRenderer_nativeInit(nullptr, nullptr, 1080, 1920);
    KRV::AppEntry::startApplication(1080, 1920);  // the hook itself is just as idempotent
    // One more frame gives any scene switch requested by the repeated starts the chance to happen
    // before the running scene is compared.
    g2d::Director::getInstance()->mainLoop(1.0f / 30);
    EXPECT_EQ(AppDelegate::sharedAppDelegate(), first);
    EXPECT_EQ(g2d::Director::getInstance()->getRunningScene(), running);
    // The width stays at the 640 of the first start although both later calls passed 1080.
    EXPECT_EQ(g2d::Director::getInstance()->getFrameSize().width, 640);
}

TEST_F(AppStartTest, HostResumeCallResumesTheMusic) {
    folder.write("app/medium/ui_bgm.mp3", "music");
    startGame();
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
    AppDelegate::sharedAppDelegate()->applicationDidEnterBackground();
    g2d::AudioEngine* audio = g2d::AudioEngine::getInstance();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());

    AppDelegate::sharedAppDelegate()->applicationWillEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());  // the foreground alone leaves it paused
    Java_com_jni_JNISend_nativeOnResume(nullptr, nullptr);
    // Runs the calls handed over by the host entry before the music is checked, so work that the
    // entry queued has been done by then.
    JNIController::sharedJNIcontroller()->runHandedOffCalls();
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// --- background and foreground -----------------------------------------------------------------

struct TripCase {
    // Becomes the suffix of the test name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    // Added to the frozen clock between the two halves. The limit is inclusive: 7200 seconds still
    // resumes the session, while 7201 restarts at the title.
    double awaySeconds;
    bool facebookVisit;
    bool reviewVisit;
    // With 6 a short trip can log in again; the row with 3 still sends the logout but no login.
    int updaterState;
    // An empty key suppresses the logout as well as the login.
    const char* loginKey;
    // When false, no scene is running yet as the trip begins. That row expects no account call at
    // all and an untouched review flag.
    bool firstFrameRan;
    // expected
    bool logout;
    bool login;
    bool restartAtTitle;
    // With both visits flagged, a short trip clears this one and leaves the review flag for later,
    // whereas the trip of 7201 seconds clears both.
    bool facebookAfter;
    bool reviewAfter;
};

class AppTripTest : public AppFixture, public ::testing::WithParamInterface<TripCase> {};

TEST_P(AppTripTest, BackgroundAndForegroundFollowTheSessionRules) {
    const TripCase& trip = GetParam();
    g2d::Director* director = g2d::Director::getInstance();
    director->setFrameSize(640, 960);
    // Started without startGame, because that helper would run the first frame in every case.
    KRV::AppEntry::startApplication(640, 960);
    if (trip.firstFrameRan) director->mainLoop(1.0f / 30);
    // The session state and flags are set after the start, so the trip sees these values whatever
    // the start wrote.
    HttpRequest::ResourceDocu::inst().setState(trip.updaterState);
    LoginInfoModel::inst().key = trip.loginKey;
    AccountModel::inst().key = "account-7";
    JNIController::_doFacebookWork = trip.facebookVisit;
    JNIController::_doReview = trip.reviewVisit;
    AppDelegate* app = AppDelegate::sharedAppDelegate();

    app->applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    // The clock is frozen, so the recorded moment equals the start time exactly; the length of the
    // absence is counted from it.
    EXPECT_EQ(app->getBackgroundTime(), static_cast<std::int64_t>(kStartTime));
    // A copy, so its size still marks the end of the first half after more calls have been logged.
    const Calls afterBackground = HttpRequest::Account::sentCalls();
    if (trip.logout) {
        ASSERT_EQ(afterBackground.size(), 1u);
        EXPECT_EQ(afterBackground[0].path, "/vobrkdnn11/vobrkaccount/account_logout");
        EXPECT_EQ(afterBackground[0].key, trip.loginKey);
        EXPECT_EQ(afterBackground[0].receiver, nullptr);
    } else {
        EXPECT_TRUE(afterBackground.empty());
    }

    g2d::Clock::advance(trip.awaySeconds);
    app->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    const Calls all = HttpRequest::Account::sentCalls();
    // The log keeps growing across the trip, so the earlier calls are skipped: after one logout
    // the slice begins at index 1 and holds just what the return sent.
    const Calls afterForeground(all.begin() + static_cast<std::ptrdiff_t>(afterBackground.size()), all.end());
    if (trip.login) {
        ASSERT_EQ(afterForeground.size(), 1u);
        EXPECT_EQ(afterForeground[0].path, "/vobrkdnn11/vobrkaccount/account_login");
        EXPECT_EQ(afterForeground[0].key, "account-7");
        EXPECT_EQ(afterForeground[0].receiver, nullptr);
    } else {
        EXPECT_TRUE(afterForeground.empty());
    }
    // No frame runs after the return, so this reads the engine's current scene, which may not be
    // running in the director yet.
    EXPECT_EQ(currentScreenIs<KRV::SceneTitle>(), trip.restartAtTitle);
    EXPECT_EQ(JNIController::_doFacebookWork, trip.facebookAfter);
    EXPECT_EQ(JNIController::_doReview, trip.reviewAfter);
}

// name, away, fb, review, state, key, frame | logout, login, title, fb after, review after
INSTANTIATE_TEST_SUITE_P(Trips, AppTripTest,
                         ::testing::Values(TripCase{"ShortTripResumesTheSession", 100, false, false, 6, "LK1",
                                                    true, true, true, false, false, false},
                                           TripCase{"ExactlyTwoHoursStillResumes", 7200, false, false, 6,
                                                    "LK1", true, true, true, false, false, false},
                                           TripCase{"LongerRestartsAtTheTitle", 7201, true, true, 6, "LK1",
                                                    true, false, false, true, false, false},
                                           TripCase{"ReviewVisitClearsItsFlagOnly", 30, false, true, 6, "LK1",
                                                    true, false, false, false, false, false},
                                           TripCase{"SocialVisitIsClearedFirst", 30, true, true, 6, "LK1",
                                                    true, false, false, false, false, true},
                                           TripCase{"NoLoginKeyNoSessionCalls", 30, false, false, 6, "", true,
                                                    false, false, false, false, false},
                                           TripCase{"UpdaterNotDoneNoSessionCalls", 30, false, false, 3,
                                                    "LK1", true, false, false, false, false, false},
                                           TripCase{"NothingRunningYetStopsBeforeTheLogin", 30, false, true,
                                                    6, "LK1", false, false, false, false, false, true}),
                         [](const ::testing::TestParamInfo<TripCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
