/*
 * Keeps an in-memory list of entries that several threads may add to and read, with one mutex held
 * for the whole of each call. Queries return copies, so a caller can go through its result while
 * others keep adding.
 */
#include "host/desktop/HostLog.h"

namespace krvhost {

void HostLog::setEcho(Echo echo) {
    std::lock_guard<std::mutex> lock(logMutex_);
    echo_ = std::move(echo);
}

void HostLog::add(const std::string& kind, const std::string& name, const std::string& detail) {
    std::lock_guard<std::mutex> lock(logMutex_);
    entries_.push_back({kind, name, detail});
    // The mutex is not recursive, so an echo that called back into this log would deadlock.
    if (echo_) echo_(entries_.back());
}

std::vector<HostLog::Entry> HostLog::entries() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return entries_;
}

std::vector<HostLog::Entry> HostLog::entriesOf(const std::string& kind) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    std::vector<Entry> found;
    for (const auto& entry : entries_) {
        if (entry.kind == kind) found.push_back(entry);
    }
    return found;
}

size_t HostLog::count(const std::string& kind, const std::string& name) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    size_t total = 0;
    for (const auto& entry : entries_) {
        // An empty name counts every entry of the kind.
        if (entry.kind == kind && (name.empty() || entry.name == name)) ++total;
    }
    return total;
}

void HostLog::clear() {
    std::lock_guard<std::mutex> lock(logMutex_);
    entries_.clear();
}

}  // namespace krvhost
