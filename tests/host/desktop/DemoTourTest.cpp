// The tour of `./run demo tour`, played headless on the demo server and the sample content: every
// line of it must go through, and every shot must pass the screen check (or be on its allow list).
#include <gtest/gtest.h>

#include <sstream>

#include "host/desktop/DesktopMain.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(DemoTourTest, TheWholeTourPlaysThrough) {
    const std::string content = krvtest::HostHarness::defaultContentDir();
    if (content.empty()) GTEST_SKIP() << "sample content not generated";
    krvtest::TempFolder device;
    std::ostringstream out;
    const int exitCode = krvhost::runDesktopMain(
        {"--headless", "--quiet", "--content", content, "--writable", device.file("writable"), "--install",
         device.file("app"), "--script", KRV_SOURCE_DIR "/host/desktop/demo_tour.script", "--frames", "60000",
         "--end-with-script", "--check-screens", "--check-allow",
         KRV_SOURCE_DIR "/host/desktop/screen-check-allow.txt"},
        out);
    EXPECT_EQ(exitCode, 0) << out.str();
}

}  // namespace
