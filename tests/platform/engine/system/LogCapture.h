/*
 * Turns log output into something a test can check: a sink copies each line into a vector, which
 * tests search, or clear between steps.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/system/SystemLog.h"

// Collects the system services' log lines for the life of the object.
class LogCapture {
  public:
    // The sink keeps a pointer to this object, which is why copying is deleted below.
    LogCapture() {
        g2d::SystemLog::setSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { g2d::SystemLog::resetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};
