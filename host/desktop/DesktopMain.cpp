#include "host/desktop/DesktopMain.h"

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/MonkeySoak.h"
#include "host/desktop/RunConsole.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/base/Log.h"
#include "platform/jni/PlatformLog.h"
#include "ui/ZRLog.h"

namespace krvhost {

namespace {

void printSummary(std::ostream& out, const DesktopHost& host, const DesktopHost::Summary& summary) {
    out << "krv_desktop: " << summary.frames << " frames, " << summary.sceneSwitches << " scene switches, "
        << summary.hostCalls << " host calls, " << summary.requests << " requests, " << summary.replies
        << " replies (" << summary.failedReplies << " failed)"
        << (summary.finishedByHost ? ", finished by the game" : "") << "\n";
    for (const auto& entry : host.log().entriesOf("scene")) {
        out << "  scene " << entry.name << " (" << entry.detail << ")\n";
    }
}

// The run's peak resident memory as the system counts it, so a run shows what it cost.
std::string peakMemoryLine() {
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return "peak memory: unknown\n";
    char line[48];
    std::snprintf(line, sizeof line, "peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return line;
}

// With --check-screens, the findings on the checked screens that the allow list does not name.
std::string screenCheckFailure(const DesktopHost& host, const HostOptions& options, std::ostream& out) {
    if (!options.enforceScreenCheck) return "";
    const auto failing = host.screenCheck().failing(options.checkedScreens);
    for (const ScreenCheck::Finding& found : failing) out << "  " << found.line() << "\n";
    if (failing.empty()) return "";
    return "screen check failed: " + std::to_string(failing.size()) + " findings not in " +
           options.screenCheckAllow;
}

// Why a finished run counts as failed: its script stopped, did not get to its end, a frame was too
// slow, or (enforced) the screen check found something.
std::string runFailure(const DesktopHost& host, const HostOptions& options, std::ostream& out) {
    if (!host.scriptFailure().empty()) return "script failed: " + host.scriptFailure();
    if (host.monkey() && !host.monkey()->fault().empty()) return "the monkey found a fault";
    if (options.endWithScript && !host.scriptFinished() && !host.finished())
        return "the script did not finish within " + std::to_string(options.frames) + " frames";
    if (options.maxFrameMs > 0)
        if (std::string slow = host.frameTimes().overLimit(options.maxFrameMs); !slow.empty()) return slow;
    return screenCheckFailure(host, options, out);
}

// Sends the library's and the platform's logs to the run's console for as long as the run lasts.
class LibraryLogRoute {
  public:
    explicit LibraryLogRoute(RunConsole& console) {
        ZRLog::setSink([&console](std::string_view line) { console.detail(line); });
        const auto toFile = [&console](const std::string& line) { console.detail(line); };
        jni::PlatformLog::setSink(toFile);
        g2d::setLogSink(toFile);
        analytics::AnalyticsClient::setDebugSink(toFile);
    }
    ~LibraryLogRoute() {
        ZRLog::resetSink();
        jni::PlatformLog::setSink(nullptr);
        g2d::resetLogSink();
        analytics::AnalyticsClient::setDebugSink(nullptr);
    }
};

int runHost(const HostOptions& options, RunConsole& console) {
    if (!options.shotsDir.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(options.shotsDir, ignored);
    }
    DesktopHost host(options);
    host.log().setEcho([&console](const HostLog::Entry& entry) { console.hostEntry(entry); });
    if (!host.boot()) {
        console.show("krv_desktop: " + host.error());
        return 1;
    }
    const DesktopHost::Summary summary = host.run();
    std::ostringstream report;
    printSummary(report, host, summary);
    report << host.frameTimes().report();
    report << peakMemoryLine();
    if (host.monkey()) report << host.monkey()->report();
    report << host.screenCheck().summaryLine() << "\n";
    const std::string failure = runFailure(host, options, report);
    if (!failure.empty()) report << "krv_desktop: " << failure << "\n";
    // One block, so no late worker line lands inside the summary.
    console.show(report.str());
    host.shutdown();
    return failure.empty() ? 0 : 1;
}

}  // namespace

int runDesktopMain(const std::vector<std::string>& args, std::ostream& out) {
    std::string error;
    auto options = HostOptions::parse(args, error);
    if (!options) {
        out << "krv_desktop: " << error << "\n";
        return 2;
    }
    RunConsole console(out);
    console.setVerbose(options->verbose);
    console.setQuiet(!options->echo);
    if (!options->logFile.empty() && !console.openLog(options->logFile, error)) {
        out << "krv_desktop: " << error << "\n";
        return 2;
    }
    const LibraryLogRoute route(console);
    return runHost(*options, console);
}

}  // namespace krvhost
