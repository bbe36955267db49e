#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace krvhost {

// The desktop program (krv_desktop) as a function, so a test can run it in process: parses the
// arguments (HostOptions), boots the library in a DesktopHost, runs it and prints a summary and the
// frame times. Exit code 0 for a clean run; 1 when the host could not start, the script failed or
// did not finish (--end-with-script), or a frame was too slow (--max-frame-ms); 2 for bad arguments.
int runDesktopMain(const std::vector<std::string>& args, std::ostream& out);

}  // namespace krvhost
