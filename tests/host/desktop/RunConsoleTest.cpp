// What `./run demo` prints: the screens, the host calls and requests, the summary; the library's own
// lines and the host's finer ones are in the log file.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "host/desktop/DesktopMain.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(RunConsoleTest, TheDemoConsoleHoldsOnlyTheWatchersLinesAndTheLogFileTheRest) {
    const std::string content = krvtest::HostHarness::defaultContentDir();
    if (content.empty()) GTEST_SKIP() << "sample content not generated";
    krvtest::TempFolder device;
    const std::string logFile = device.file("log.txt");
    std::ostringstream out;
    const int exitCode = krvhost::runDesktopMain(
        {"--headless", "--content", content, "--writable", device.file("writable"), "--install",
         device.file("app"), "--log", logFile, "--script", KRV_SOURCE_DIR "/host/desktop/demo_start.script",
         "--frames", "3600"},
        out);
    ASSERT_EQ(exitCode, 0) << out.str();

    const std::regex watcherLine(
        R"((\[host\] (scene|call|note) .*)|(krv_desktop: .*)|(  scene .*)|(frame times:)|(  +[0-9]+ .*)|(  longest frame: .*)|(peak memory: .*)|(screen check: [0-9]+ findings on [0-9]+ shots))");
    std::istringstream console(out.str());
    std::string line;
    int scenes = 0, requests = 0;
    while (std::getline(console, line)) {
        EXPECT_TRUE(std::regex_match(line, watcherLine)) << "on the console: " << line;
        if (line.rfind("[host] scene ", 0) == 0) ++scenes;
        if (line.rfind("[host] call sendHttps ", 0) == 0) ++requests;
        EXPECT_EQ(line.find("demo-login-"), std::string::npos) << "a key in the clear: " << line;
    }
    EXPECT_GT(scenes, 5);
    EXPECT_GT(requests, 5);

    std::ifstream in(logFile);
    std::ostringstream file;
    file << in.rdbuf();
    // The analytics debug lines and the host's taps stay out of the console but are kept.
    EXPECT_NE(file.str().find("[analytics] "), std::string::npos);
    EXPECT_NE(file.str().find("[host] input tap "), std::string::npos);
    EXPECT_NE(file.str().find("[host] scene KRV::SceneLogo"), std::string::npos);
}

}  // namespace
