#pragma once

#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "host/desktop/HostLog.h"

namespace krvhost {

// Where a run's lines go. The console shows what a person watching wants: each screen entered, each
// host call and request, failures and the summary. The library's own log and the host's finer lines
// (inputs, shots, replies that came back) go to the log file, and to the console as well when
// verbose. Lines come from the game thread and the workers; each is written whole under one lock.
class RunConsole {
  public:
    explicit RunConsole(std::ostream& out);

    // False, with the reason in error, when the file cannot be made.
    bool openLog(const std::string& path, std::string& error);
    void setVerbose(bool verbose);
    // Quiet: host entries go to the log file only.
    void setQuiet(bool quiet);

    // Console text (one line or several, written as one block), copied to the log file.
    void show(std::string_view text);
    // Log-file text; on the console too when verbose.
    void detail(std::string_view text);
    // A host log entry, on the console or in the file by its kind.
    void hostEntry(const HostLog::Entry& entry);

    static bool shownByDefault(const HostLog::Entry& entry);

  private:
    static void writeBlock(std::ostream& to, std::string_view text);

    std::mutex mutex_;  // guards both streams and the switches
    std::ostream& out_;
    std::ofstream log_;
    bool verbose_ = false;
    bool quiet_ = false;
};

}  // namespace krvhost
