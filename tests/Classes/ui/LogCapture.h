/*
 * Installs a ZRLog sink that stores a copy of each line, for tests to read or search afterwards.
 * The sink holds the object's address, so the object cannot be copied and removes the sink when it
 * is destroyed. A mutex guards the lines, as they may arrive from several threads.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ZRLog.h"

// Collects the debug log's lines for the life of the object.
class LogCapture {
  public:
    LogCapture() {
        ZRLog::setSink([this](std::string_view line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() { ZRLog::resetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy made under the lock, so a caller can walk it while other threads go on
    // logging.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    // Searches a copy without holding the lock. The part has to lie within a single line.
    bool contains(std::string_view part) {
        for (const std::string& line : lines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};
