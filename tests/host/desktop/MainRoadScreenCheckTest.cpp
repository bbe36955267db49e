// The main road's screens as `./run demo` and `./run demo new` play them: every shot of these screens
// passes the screen check, or its finding is in the allow list with the reason the screen is so.
#include <gtest/gtest.h>

#include <sstream>

#include "host/desktop/DesktopMain.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"

namespace {

// The start road, home, the menu pages, the quest road, the result and the rewards, and the card
// popups; the battle, its loading page and the attendance page are checked with their own families.
const char* const kMainRoadScreens =
    "SceneLogo,SceneIntro,SceneNewGame,SceneTitle,SceneDownload,SceneNotice,SceneTuto,SceneBetaEmail,"
    "SceneLogin,SceneSelectStartPack,SceneShowSelectedStartCard,SceneMyPage,SceneMyInfo,SceneOption,"
    "SceneSupport,SceneHelp,SceneFAQ,SceneWorldMap,SceneIntroWorld,SceneLandMap,SceneQuest,SceneResult,"
    "SceneReward,PopupCardInfo,PopupCardFusion,PopupSelectCard,PopupSelectFusionCard";

int play(const std::string& script, const std::vector<std::string>& extra, std::string& output) {
    krvtest::TempFolder device;
    std::vector<std::string> args = {"--headless", "--quiet", "--content", krvtest::HostHarness::defaultContentDir(),
                                     "--writable", device.file("writable"), "--install", device.file("app"),
                                     "--shots", device.file("run/shots"), "--script",
                                     KRV_SOURCE_DIR "/host/desktop/" + script, "--check-screens", kMainRoadScreens,
                                     "--check-allow", KRV_SOURCE_DIR "/host/desktop/screen-check-allow.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    const int exitCode = krvhost::runDesktopMain(args, out);
    output = out.str();
    return exitCode;
}

TEST(MainRoadScreenCheckTest, TheShortDemosScreensPassTheScreenCheck) {
    if (krvtest::HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
    struct Case {
        const char* script;
        std::vector<std::string> extra;
    };
    const Case cases[] = {
        {"demo_start.script", {"--frames", "3600"}},
        {"demo_new.script", {"--new-player", "--frames", "6000", "--end-with-script"}},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(play(c.script, c.extra, output), 0) << c.script << "\n" << output;
    }
}

}  // namespace
