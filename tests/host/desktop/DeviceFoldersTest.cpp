// A device whose writable folder was wiped starts as a fresh device: it downloads its resources again.
#include <gtest/gtest.h>

#include "Classes/scenes/entry/SceneMyPage.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kDownloadedFile = "writable/attack_wr.mp3";

void playToHome(const krvtest::HostHarness::Options& options) {
    krvtest::HostHarness game(options);
    ASSERT_TRUE(game.boot()) << game.error();
    ASSERT_TRUE(game.runUntil([&game] { return game.host().scriptFinished(); }, 1000));
    ASSERT_EQ(game.host().scriptFailure(), "");
    ASSERT_TRUE(game.screenIs<KRV::SceneMyPage>());
}

TEST(DeviceFoldersTest, AWipedWritableFolderGetsItsResourcesAgain) {
    if (krvtest::HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
    krvtest::TempFolder device;
    krvtest::HostHarness::Options options;
    options.writableDir = device.file("writable");  // its app folder is the host's "writable_app"
    options.scriptFile = KRV_SOURCE_DIR "/host/desktop/tour/start.script";
    playToHome(options);
    ASSERT_TRUE(device.exists(kDownloadedFile));
    ASSERT_TRUE(device.exists("writable_app"));

    std::filesystem::remove_all(device.file("writable"));
    playToHome(options);
    EXPECT_TRUE(device.exists(kDownloadedFile));
}

}  // namespace
