// `./run demo` and `./run demo new` as the README gives them: every shot passes the screen check, or
// its finding is in the allow list with the reason the screen is so.
#include <gtest/gtest.h>

#include <sstream>

#include "host/desktop/DesktopMain.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the desktop program in-process on one of the host's own scripts and returns its exit code,
// with all it printed in output. The writable and install folders lie in a fresh temporary folder
// that lasts until the run is over, so no saved state passes from one case to the next.
int play(const std::string& script, const std::vector<std::string>& extra, std::string& output) {
    krvtest::TempFolder device;
    std::vector<std::string> args = {"--headless",
                                     "--quiet",
                                     "--content",
                                     krvtest::HostHarness::defaultContentDir(),
                                     "--writable",
                                     device.file("writable"),
                                     "--install",
                                     device.file("app"),
                                     "--script",
                                     KRV_SOURCE_DIR "/host/desktop/" + script,
                                     "--check-screens",
                                     "--check-allow",
                                     KRV_SOURCE_DIR "/host/desktop/screen-check-allow.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    const int exitCode = krvhost::runDesktopMain(args, out);
    output = out.str();
    return exitCode;
}

TEST(MainRoadScreenCheckTest, TheShortDemosScreensPassTheScreenCheck) {
    // The demos cannot be played without the generated sample content, so its absence skips the
    // test and does not fail it.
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
        // The exit code alone decides. It is compared before the message is built, so output is
        // already filled and a failure prints what the run reported.
        EXPECT_EQ(play(c.script, c.extra, output), 0) << c.script << "\n" << output;
    }
}

}  // namespace
