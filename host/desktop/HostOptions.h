#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krvhost {

// How the desktop host runs, from the command line:
//   --headless           no window; the virtual clock; as fast as possible
//   --window             show the frames in a desktop window (mouse as touch, Escape as back); real
//                        time, until the window is closed or the frame count is reached
//   --frames N           frames to run (default 300)
//   --server URL         HTTPS game server ("https://host:port"); default: the in-process demo server
//   --content DIR        the sample content folder: the app folder and the content host's folder
//   --writable DIR       the writable folder (default: a fresh temporary folder, removed at the end)
//   --install DIR        where the content's app folder is installed, once, so that the game may write
//                        into its app folder and the bundled content stays untouched (default: DIR_app
//                        next to --writable, else a fresh temporary folder, removed at the end)
//   --new-player         keep the settings without an account key (default: a run on the demo server
//                        stores the demo world's account key when none is stored, so it takes the title road)
//   --shots DIR          saves a PNG of each screen the run enters
//   --script FILE        the player's input (see InputScript)
//   --size WxH           the surface size in pixels (default 640x960)
//   --end-with-script    end the run once the script has played (--frames stays the limit)
//   --max-frame-ms N     fail the run when a frame's wall time exceeds N milliseconds
//   --monkey SEED        after the script, seeded random input until the frame count, stopping at the
//                        first fault it sees (see MonkeySoak); its slow frame is --max-frame-ms, else 700
//   --check-screens [CLASS,...]  fail the run on a screen check finding (see ScreenCheck) on the
//                        named screen classes, every screen when none is named, that the allow list
//                        does not name; without it the findings are only counted
//   --check-allow FILE   the screen check's allow list (default host/desktop/screen-check-allow.txt)
//   --quiet              do not echo host calls on the console (the log file still has them)
//   --log FILE           the library's own log and the host's finer lines (default: kept nowhere)
//   --verbose            those lines on the console too
struct HostOptions {
    bool headless = false;
    bool window = false;
    int frames = 300;
    std::string serverUrl;
    std::string contentDir;
    std::string writableDir;
    std::string installDir;
    bool storeDemoAccount = true;
    std::string shotsDir;
    std::string scriptFile;
    int width = 640;
    int height = 960;
    bool echo = true;
    bool verbose = false;
    std::string logFile;
    bool endWithScript = false;
    std::string storeAnswer = "success";  // the desktop store's answer to purchases
    int offerWallGems = -1;               // -1: no offer wall
    int maxFrameMs = 0;               // 0: no limit
    double startTime = 1767225600.0;  // the virtual clock's start: 2026-01-01 00:00:00 UTC
    std::optional<int> monkeySeed;
    bool enforceScreenCheck = false;
    std::vector<std::string> checkedScreens;  // empty: every screen
    std::string screenCheckAllow = "host/desktop/screen-check-allow.txt";

    // Nothing, with the reason in error, for an unknown switch or a bad value.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace krvhost
