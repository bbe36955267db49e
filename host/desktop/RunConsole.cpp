/*
 * Sends each block of text to the console, the log file or both, under one mutex, and flushes
 * after each block.
 */
#include "host/desktop/RunConsole.h"

#include <filesystem>

namespace krvhost {

RunConsole::RunConsole(std::ostream& out) : out_(out) {}

bool RunConsole::openLog(const std::string& path, std::string& error) {
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is ignored because opening the file below then fails and reports it. An empty
    // parent means a bare file name, with no directory to make.
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    std::lock_guard<std::mutex> lock(mutex_);
    log_.open(path, std::ios::out | std::ios::trunc);
    if (log_) return true;
    error = "cannot write the log file " + path;
    return false;
}

void RunConsole::setVerbose(bool verbose) {
    std::lock_guard<std::mutex> lock(mutex_);
    verbose_ = verbose;
}

void RunConsole::setQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(mutex_);
    quiet_ = quiet;
}

void RunConsole::show(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeBlock(out_, text);
    if (log_.is_open()) writeBlock(log_, text);
}

void RunConsole::detail(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (verbose_) writeBlock(out_, text);
    if (log_.is_open()) writeBlock(log_, text);
}

void RunConsole::hostEntry(const HostLog::Entry& entry) {
    const std::string line =
        "[host] " + entry.kind + " " + entry.name + (entry.detail.empty() ? "" : " " + entry.detail);
    bool quiet = false;
    {
        // The lock covers only this read: show and detail take the same non-recursive mutex, so
        // calling them while holding it would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        quiet = quiet_;
    }
    if (!quiet && shownByDefault(entry)) {
        show(line);
    } else {
        detail(line);
    }
}

bool RunConsole::shownByDefault(const HostLog::Entry& entry) {
    // A reply is shown only when its transport failed.
    if (entry.kind == "reply") return entry.detail == HostLog::kTransportFailed;
    return entry.kind != "input" && entry.kind != "shot";
}

void RunConsole::writeBlock(std::ostream& to, std::string_view text) {
    to << text;
    // Adds a newline only where one is missing: "a" and "a\n" both end up as one line.
    if (text.empty() || text.back() != '\n') to << '\n';
    to.flush();
}

}  // namespace krvhost
