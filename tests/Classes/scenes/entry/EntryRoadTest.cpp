/*
 * Runs the game's start headlessly against a demo server and a content server, from the logo
 * through intro, title, log-in and download to the notices, the tutorial or the home screen. Each
 * test begins with start(), which boots a harness, hands the server a small version document and
 * shortens the download's retries. The tests then steer with taps and queued replies, and judge by
 * the running screen, the recorded requests and the saved settings. The device folder outlives a
 * harness, so a second start() finds what the first one downloaded; the scenes' statics outlive it
 * too and have to be reset by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/DefaultCallBack.h"
#include "net/ResourceDocu.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneDownload.h"
#include "scenes/entry/SceneIntro.h"
#include "scenes/entry/SceneLogo.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneNotice.h"
#include "scenes/entry/SceneTitle.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/support/HostHarness.h"
#include "tests/support/JsonFile.h"
#include "tests/support/NoticeRoad.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/StrokeLabel.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"

namespace {

namespace fs = std::filesystem;
using krvtest::HostHarness;

constexpr const char* kAccount = "/vobrkdnn11/vobrkaccount/";
const std::string kGetAddr = std::string(kAccount) + "account_getAddr";
const std::string kLogin = std::string(kAccount) + "account_login";
const std::string kUserInfos = std::string(kAccount) + "account_getuserinfos";
const std::string kPushToken = std::string(kAccount) + "account_setpushtoken";
const std::string kVersionDocu = "/get_versiondocu";

// Paired by position with packTypes in versionDocument, so the two lists have to change together.
const std::vector<std::string> kPacks = {"res_common.zip", "res_small.zip", "res_medium.zip"};

// The sample's packs and its sheets and tables, so that a test downloads little: a first download
// fetches the packs (the double-resolution ones on this surface), an update the single files.
Json::Value versionDocument() {
    const fs::path content(HostHarness::defaultContentDir());
    const Json::Value full = krvtest::readJsonFile(content / "server" / "versiondocu.json");
    Json::Value document(Json::objectValue);
    for (const std::string& name : full.getMemberNames()) {
        // Single files are kept by their ending; the packs are left out here and added below with
        // the size they have on disk.
        if (name.ends_with(".sdt") || name.ends_with(".json")) document[name] = full[name];
    }
    const int packTypes[] = {4, 5, 6};
    for (std::size_t i = 0; i < kPacks.size(); ++i) {
        Json::Value entry(Json::arrayValue);
        entry.append(1);  // version, type, size
        entry.append(packTypes[i]);
        // The size is read from the real archive, so the document stays true when the sample
        // content is generated again. file_size throws when the archive is missing.
        entry.append(static_cast<Json::Int64>(fs::file_size(content / "cdn" / kPacks[i])));
        document[kPacks[i]] = entry;
    }
    return document;
}

// Kept in sorted order because the test sorts the fetched paths before comparing. The small pack
// is listed in the document but not fetched here.
const std::vector<std::string> kFirstDownload = {"/res_common.zip", "/res_medium.zip"};

KRV::PopupDialog* topDialog() {
    return KRV::GameData::getInstance()->getTopDialog();
}

std::vector<std::string> pathsOf(const std::vector<krvserver::RecordedRequest>& requests) {
    std::vector<std::string> paths;
    for (const auto& request : requests) paths.push_back(request.path);
    return paths;
}

// Holds one device folder for the whole test and at most one harness at a time. The folder is what
// makes a later start differ from a first one.
class EntryRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // TearDown still runs after the skip; harness_ is then null and device_ an empty path.
        if (HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
        // These statics belong to the process, so without the reset a test would begin with the
        // download and log-in state of the one before.
        KRV::SceneDownload::resetStatics();
        KRV::SceneTitle::resetStatics();
        // The process id keeps runs that go on at the same time apart. Clearing the folder then
        // removes leftovers, so the first start is a true first start.
        device_ = fs::temp_directory_path() / ("krv_entry_" + std::to_string(::getpid()));
        fs::remove_all(device_);
    }
    void TearDown() override {
        // The harness goes before the folder it works in. The removal takes an error code, so a
        // file that cannot be deleted does not throw out of the teardown.
        harness_.reset();
        std::error_code ignored;
        fs::remove_all(device_, ignored);
    }

    // One start of the game on the test's device (its folders survive the harness).
    HostHarness& start(int versionBump = 0) {
        // Frees the old harness before the new one is built; make_unique alone would have both
        // alive for a moment. References from an earlier start() are invalid from here on.
        harness_.reset();
        HostHarness::Options options;
        options.writableDir = (device_ / "writable").string();
        options.installDir = (device_ / "app").string();
        harness_ = std::make_unique<HostHarness>(options);
        EXPECT_TRUE(harness_->boot()) << harness_->error();
        Json::Value document = versionDocument();
        // A bump raises the version of ui.sdt and, further down, the server's overall resource
        // version. With a bump of 1 the server goes from 1 to 2, and ui.sdt is the only file that
        // has become newer.
        if (versionBump > 0) document["ui.sdt"][0] = document["ui.sdt"][0].asInt() + versionBump;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) {
            world.setVersionDocument(document);
            world.setResourceVersion(world.resourceVersion() + versionBump);
        });
        fastRetries();
        return *harness_;
    }

    // One attempt and delays of 1 ms let a failing download report at once, without a wait between
    // tries. The current options are copied first, so the remaining ones keep their values.
    void fastRetries() {
        HttpRequest::ResourceDocu::Options options = HttpRequest::ResourceDocu::inst().options();
        options.maxAttempts = 1;
        options.firstRetryDelayMs = 1;
        options.maxRetryDelayMs = 1;
        options.timeoutMs = 2000;
        HttpRequest::ResourceDocu::inst().setOptions(options);
    }

    // Straight to the title, as the re-login paths do.
    void showTitle() {
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneTitle::scene());
        // A failed ASSERT in this or another helper leaves only the helper; the calling test
        // carries on with its next line.
        ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneTitle>(5));
    }

    // Taps the story through to the title picture, then taps the title.
    void tapThroughIntro() {
        reachTitlePicture();
        harness_->tap(320, 480);
    }
    void reachTitlePicture() {
        ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneIntro>(300));
        auto* intro = dynamic_cast<KRV::SceneIntro*>(harness_->runningScreen());
        // Phases below 4 move on by a tap, phase 4 runs to its end without one, and 5 is the title
        // picture. Ten rounds at most, so a stuck story ends in the failed check below and not in
        // an endless loop.
        for (int guard = 0; intro->currentPhase() < 5 && guard < 10; ++guard) {
            harness_->runFrames(2);
            if (intro->currentPhase() < 4) harness_->tap(320, 480);
            if (intro->currentPhase() == 4)
                harness_->runUntil([intro] { return intro->currentPhase() == 5; }, 120);
        }
        ASSERT_EQ(intro->currentPhase(), 5);
        harness_->runFrames(2);
    }

    // Taps the button's node, so the touch takes the same road as a player's. In the dialogs
    // answered here button 1 is the one that goes ahead: download, retry, log in again or close
    // the game.
    void tapDialogButton(int index) {
        KRV::PopupDialog* dialog = topDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getButton(index), nullptr);
        harness_->tapNode(dialog->getButton(index));
        harness_->runFrames(1);
    }

    // The top dialog can be there without being open, so both are asked.
    bool dialogOpen() { return topDialog() != nullptr && topDialog()->isOpen(); }

    void confirmDownload() {
        ASSERT_TRUE(harness_->runUntil([this] { return dialogOpen(); }, 60));
        tapDialogButton(1);
    }

    std::vector<std::string> downloadedNames() { return harness_->host().contentServer()->requestedPaths(); }

    fs::path device_;
    // Null until the first start(); the helpers above rely on a started harness.
    std::unique_ptr<HostHarness> harness_;
};

TEST_F(EntryRoadTest, FirstStartRunsFromTheLogoThroughTheNoticesToTheHomeScreen) {
    HostHarness& game = start();
    game.runFrames(1);
    EXPECT_TRUE(game.screenIs<KRV::SceneLogo>());
    tapThroughIntro();
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneTitle>(30));
    EXPECT_TRUE(game.requestSent(kGetAddr));
    // The setting marks the story as seen; it stays on the device, so a later start comes to the
    // title picture at once.
    EXPECT_TRUE(game.settings().getBoolForKey("intro", false));

    ASSERT_TRUE(game.runUntilScreen<KRV::SceneDownload>(60));
    // While the updater has yet to count its files the count stays blank rather than "0/0".
    EXPECT_EQ(dynamic_cast<KRV::SceneDownload*>(game.runningScreen())->fileCountLabel()->getString(), "");
    confirmDownload();
    // The whole list is compared, so the order counts as well: address, log-in, user data and push
    // token all precede the question for the version document.
    EXPECT_EQ(pathsOf(game.requests()),
              (std::vector<std::string>{kGetAddr, kLogin, kUserInfos, kPushToken, kVersionDocu}));
    // Request 1 is the log-in. Its body is URL-encoded, hence %2D for each hyphen of the account
    // key.
    EXPECT_NE(game.requests()[1].body.find("fhrmdlsgkwk_accountKey=sample%2Daccount%2D0001"),
              std::string::npos);

    // The last poll before leaving shows the whole run (the packs unpacked).
    const std::string allFiles = std::to_string(kFirstDownload.size());
    // The download screen leaves soon after its last file, so its values are copied during the
    // poll in which the count reads "2/2". The start values of -1 would show that nothing was
    // recorded.
    std::int64_t percent = -1;
    float fill = -1;
    ASSERT_TRUE(game.runUntil(
        [&] {
            auto* download = dynamic_cast<KRV::SceneDownload*>(game.runningScreen());
            // A null pointer means that another screen is running; the poll then just goes on.
            if (download == nullptr || download->fileCountLabel()->getString() != allFiles + "/" + allFiles)
                return false;
            percent = download->percentNumber()->getNumber();
            fill = download->progressFill()->getScaleX();
            return true;
        },
        30));
    EXPECT_EQ(percent, 100);
    EXPECT_FLOAT_EQ(fill, 1.0f);

    ASSERT_TRUE(krvtest::leaveNoticesForHome(game));
    std::vector<std::string> fetched = downloadedNames();
    // The order in which the files arrive is not part of the check, so it is sorted away.
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(fetched, kFirstDownload);
    EXPECT_EQ(KRV::SpriteManager::instance()->size(), KRV::SpriteManager::kSheetCount);
    EXPECT_NE(KRV::SpriteManager::instance()->getSpriteAtIndex(16), nullptr);
    EXPECT_TRUE(KRV::SceneDownload::isLoadedSprite);
    // Storing the server's version is what lets the next start skip the download.
    EXPECT_EQ(game.settings().getIntegerForKey("resource_version", 0), 1);
    // The sample player is past level 1, so the tutorial is skipped for good.
    EXPECT_EQ(game.settings().getIntegerForKey("saveIndexTutorial", 1), 0);
    // The document has to land in the test's own install folder and leave the shared sample
    // content as it was.
    EXPECT_TRUE(fs::is_regular_file(device_ / "app" / "serverDocu.json"));
    EXPECT_FALSE(fs::exists(fs::path(HostHarness::defaultContentDir()) / "app" / "serverDocu.json"));
    EXPECT_FALSE(vu::isVisibleLoadingBar());
}

TEST_F(EntryRoadTest, LaterStartsFetchOnlyWhatTheServerChanged) {
    {
        // The block ends the life of this reference before the next start() destroys the harness
        // behind it.
        HostHarness& first = start();
        tapThroughIntro();
        ASSERT_TRUE(first.runUntilScreen<KRV::SceneDownload>(90));
        confirmDownload();
        ASSERT_TRUE(first.runUntilScreen<KRV::SceneNotice>(60));
    }
    // A real restart would begin with fresh statics; here the process goes on, so they are reset
    // by hand. The downloaded files and settings stay on the device.
    KRV::SceneDownload::resetStatics();
    HostHarness& second = start();
    tapThroughIntro();  // the story is over: the title picture comes at once
    ASSERT_TRUE(second.runUntilScreen<KRV::SceneNotice>(90));
    // The stored version equals the server's, so not even the version document is asked for.
    EXPECT_FALSE(second.requestSent(kVersionDocu));
    EXPECT_TRUE(downloadedNames().empty());

    KRV::SceneDownload::resetStatics();
    // The server is now at version 2 while the device still holds 1, so the updater runs again but
    // finds only ui.sdt changed.
    HostHarness& third = start(1);
    showTitle();
    ASSERT_TRUE(third.runUntilScreen<KRV::SceneDownload>(30));
    confirmDownload();
    ASSERT_TRUE(third.runUntilScreen<KRV::SceneNotice>(60));
    EXPECT_EQ(downloadedNames(), (std::vector<std::string>{"/ui.sdt"}));
    EXPECT_EQ(third.settings().getIntegerForKey("resource_version", 0), 2);
}

TEST_F(EntryRoadTest, TheTitlePictureShowsThePrivacyButtonAtTheRightEdge) {
    HostHarness& game = start();
    reachTitlePicture();
    auto* intro = dynamic_cast<KRV::SceneIntro*>(game.runningScreen());
    ASSERT_NE(intro, nullptr);
    vu::Button* privacy = intro->privacyButton();
    ASSERT_NE(privacy, nullptr);
    const g2d::Rect box = vu::getRect(privacy);
    EXPECT_FLOAT_EQ(box.size.width, 70);  // the sample's picture, not an empty placeholder
    EXPECT_FLOAT_EQ(box.size.height, 20);
    // Checked against the window's width, so the button must end flush with the right edge.
    EXPECT_FLOAT_EQ(box.getMaxX(), ZR_ENGINE::ZR_Engine::WIN_SIZE.width);
    game.tapNode(privacy);
    game.runFrames(1);
    EXPECT_EQ(game.services().webPages(), (std::vector<std::string>{KRV::SceneIntro::kPrivacyPolicyUrl}));
}

TEST_F(EntryRoadTest, TheDownloadHandsTheTutorialStageOnAndAStaleOneNeverSurvivesALogIn) {
    HostHarness& game = start();
    showTitle();
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneDownload>(30));
    // The log-in has already filled the model with a player past level 1, so the level is lowered
    // afterwards. Stage and gate are set before the download is confirmed, because its end reads
    // the one and clears the other.
    AccountModel::inst().level = 1;  // a new player, in the middle of the tutorial
    game.settings().setIntegerForKey("saveIndexTutorial", 3);
    KRV::GameData::getInstance()->setTutorialGate(20);
    confirmDownload();
    // The tutorial is recognised by its layer's name. The null check covers a moment without a
    // current layer.
    const auto onScreen = [](const char* name) {
        const g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
        return layer != nullptr && layer->getName() == name;
    };
    ASSERT_TRUE(game.runUntil([&] { return onScreen("SceneTuto"); }, 60));
    EXPECT_EQ(KRV::SceneTuto::saveIndexTutorial, 3);
    EXPECT_EQ(KRV::GameData::getInstance()->getTutorialGate(), 0);

    // The sample player logs in next (past level 1): the battle must not think it is the tutorial.
    showTitle();
    // The files are up to date by now, so this log-in goes straight to the notices; the stage of 3
    // left from before has to be back at 0.
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneNotice>(60));
    EXPECT_EQ(KRV::SceneTuto::saveIndexTutorial, 0);
}

TEST_F(EntryRoadTest, AnEmptyReplyOpensTheNetworkAlertAndRetrySendsTheSameBody) {
    HostHarness& game = start();
    // The queued reply answers the next log-in only; after it the demo world answers again, so the
    // retry gets through.
    game.server().queueReply(kLogin, "");
    showTitle();
    ASSERT_TRUE(game.runUntil([this] { return dialogOpen(); }, 10));
    EXPECT_TRUE(vu::isVisibleLoadingBar());  // the request is still under way; the alert lies above it
    tapDialogButton(1);                      // RETRY
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneDownload>(30));
    const auto logins = game.server().requestsTo(kLogin);
    ASSERT_EQ(logins.size(), 2u);
    // The retry has to repeat the request as it was, not build a new one.
    EXPECT_EQ(logins[1].body, logins[0].body);
}

TEST_F(EntryRoadTest, SessionEndedOnTheRebuildLogsInAgainFromANewTitle) {
    HostHarness& game = start();
    // Error 95 on the user data is the end of the session. The chain stops there, so the push
    // token is not sent.
    game.server().queueReply(kUserInfos, R"({"error":"95","data":{}})");
    showTitle();
    ASSERT_TRUE(game.runUntil([this] { return dialogOpen(); }, 10));
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_FALSE(game.requestSent(kPushToken));
    tapDialogButton(1);
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneDownload>(30));
    // Two of each show that the road starts over from the log-in and does not just repeat the
    // request that failed.
    EXPECT_EQ(game.server().requestsTo(kLogin).size(), 2u);
    EXPECT_EQ(game.server().requestsTo(kUserInfos).size(), 2u);
}

TEST_F(EntryRoadTest, PushTokenIsClearedOnlyOnceTheServerTookIt) {
    struct Case {
        const char* reply;  // null: the demo world answers
        bool cleared;
    };
    // Both cases run on the same device folder, so the token is stored anew each time; the first
    // case has cleared it.
    for (const Case& c : {Case{nullptr, true}, Case{R"({"error":"1","data":{}})", false}}) {
        HostHarness& game = start();
        game.settings().setStringForKey("gcm_id", "token-77");
        if (c.reply) game.server().queueReply(kPushToken, c.reply);
        showTitle();
        // The result is not checked here, since the count below fails if the request never came.
        // The extra frames give the reply time to be handled before the setting is read.
        game.runUntil([&] { return game.requestSent(kPushToken); }, 10);
        game.runFrames(3);
        ASSERT_EQ(game.server().requestsTo(kPushToken).size(), 1u);
        EXPECT_NE(game.server().requestsTo(kPushToken)[0].body.find("goanftlfgdj_token=token%2D77"),
                  std::string::npos);
        EXPECT_EQ(game.settings().getStringForKey("gcm_id", ""), c.cleared ? "" : "token-77");
        // After a success the game moves on from the title, so the checks below fit only the
        // refused case.
        if (c.cleared) continue;
        // The failed chain leaves the title waiting for a tap, without the spinner.
        auto* title = dynamic_cast<KRV::SceneTitle*>(game.runningScreen());
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(vu::isVisibleLoadingBar());
        EXPECT_FALSE(title->isLoggingIn());
        EXPECT_EQ(title->statusLabel()->getString(), KRV::SceneTitle::kTapToStart);
    }
}

TEST_F(EntryRoadTest, AFailedDownloadOffersARetryInsteadOfAFrozenScreen) {
    HostHarness& game = start();
    // Every file is answered as not found, and with a single attempt the download fails quickly.
    krvserver::ContentServer::Faults missing;
    missing.notFound = true;
    game.host().contentServer()->setFaults(missing);
    showTitle();
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneDownload>(30));
    confirmDownload();
    ASSERT_TRUE(game.runUntil([this] { return dialogOpen(); }, 30));
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_EQ(HttpRequest::ResourceDocu::inst().getState(), HttpRequest::ResourceDocu::kStateFailed);
    // The version must not be stored after a failure, or the next start would take the files for
    // complete.
    EXPECT_EQ(game.settings().getIntegerForKey("resource_version", 0), 0);

    // The fault is lifted before the tap, so the retry can finish and store version 1.
    game.host().contentServer()->setFaults(krvserver::ContentServer::Faults());
    tapDialogButton(1);  // RETRY
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneNotice>(60));
    EXPECT_EQ(game.settings().getIntegerForKey("resource_version", 0), 1);
}

// The returning player's road from the download through the notices to the home screen, against the
// demo world: its banners (the review build's one and the one without a picture left out), its
// notices, the log-in data's badges and a running hell gate's clock.
TEST_F(EntryRoadTest, NoticesThenHomeWithTheDemoWorldsBannersNoticesAndBadges) {
    HostHarness& game = start();
    game.server().withWorld(
        [](krvserver::DemoWorld& world) { world.state().profile["reviewServer"] = true; });
    tapThroughIntro();
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneDownload>(90));
    confirmDownload();
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneNotice>(90));
    // The OK button is missing until the notices have been laid out, so the poll waits for the
    // button and not just for the screen.
    KRV::SceneNotice* notices = nullptr;
    ASSERT_TRUE(game.runUntil(
        [&] {
            notices = dynamic_cast<KRV::SceneNotice*>(game.runningScreen());
            return notices && notices->getOkButton();
        },
        60));
    EXPECT_TRUE(game.requestSent("/vobrkdnn11/vobrkevent/event_getbannerlist"));
    const auto boards = game.server().requestsTo("/vobrkdnn11/vobrkboard/board_getnotices");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_NE(boards[0].body.find("goanftlfgdj_language=1"), std::string::npos);
    // The missions' three, the web, shop and summon ones, and the two the mission pages show.
    EXPECT_EQ(notices->getShownBanners(), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9}));
    EXPECT_EQ(notices->getNoticeButtons().size(), 5u);
    EXPECT_TRUE(notices->getCloseButton()->getOnOff());

    // The button closes a list that can be longer than the screen, so it has to be dragged into
    // view before a tap can reach it.
    ASSERT_TRUE(game.dragIntoReach(notices->getOkButton()));  // the OK closes the list
    game.tapNode(notices->getOkButton());
    ASSERT_TRUE(krvtest::passAttendanceForHome(game));
    auto* home = dynamic_cast<KRV::SceneMyPage*>(game.runningScreen());
    ASSERT_NE(home->getGiftBadge(), nullptr);
    // Read from the demo world and not written as a number, so the check survives a change to its
    // mailbox; being above zero proves that the badge has something to count.
    unsigned mailbox = 0;  // the badge counts the world's mailbox
    game.server().withWorld(
        [&](krvserver::DemoWorld& world) { mailbox = world.state().part("gift")["mailbox"].size(); });
    EXPECT_GT(mailbox, 0u);
    EXPECT_EQ(home->getGiftBadge()->getTextLabel()->getString(), std::to_string(mailbox));
    ASSERT_NE(home->getNewsBadge(), nullptr);
    EXPECT_EQ(home->getNewsBadge()->getTextLabel()->getString(), "12");
    EXPECT_NE(home->getGateBadge(), nullptr);   // the log-in data's open gate
    EXPECT_NE(home->getOnedayRoot(), nullptr);  // the one-day offer of this log-in
    EXPECT_EQ(game.hostCallCount("startCheckFreeGem"), 1u);

    // The hub's list reply fills the gate's time; the home screen counts down what is left of it.
    Json::Value reply(Json::objectValue);
    // The gate is made to have begun 600 seconds ago, written as local time in the server's text
    // format.
    const std::int64_t began = KRV::GameData::getInstance()->getGlovalTime() - 600;
    const g2d::CalendarTime t = *g2d::Clock::toLocal(began);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    reply["timeInfo"]["beginTime"] = text;
    DefaultCallBack::inst().hellgateGetTimeInfo("", reply);
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
    // Old and new screen are of the same class, so a check by type would pass at once; the change
    // shows only in the pointer.
    ASSERT_TRUE(game.runUntil([&] { return game.runningScreen() != home; }, 5));
    home = dynamic_cast<KRV::SceneMyPage*>(game.runningScreen());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->getClockNumbers()[0], nullptr);
    EXPECT_EQ(home->getClockNumbers()[0]->getNumber(), 1);
    // Ten minutes gone from two hours leave 1:50; 49 allows for the time that passes before the
    // clock is read.
    EXPECT_GE(home->getClockNumbers()[1]->getNumber(), 49);
    EXPECT_EQ(home->getOnedayRoot(), nullptr);  // once per log-in

    // The back key asks whether to close the game; its OK does.
    game.pressBack();
    game.runFrames(2);
    // The back key alone must not close the game; the call may come only after the dialog's OK.
    EXPECT_EQ(game.hostCallCount("ndkFinish"), 0u);
    ASSERT_TRUE(dialogOpen());
    tapDialogButton(1);
    game.runFrames(2);
    EXPECT_EQ(game.hostCallCount("ndkFinish"), 1u);
}

}  // namespace
