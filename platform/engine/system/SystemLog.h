#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace g2d {

// Where the system services (files, settings, audio) report problems. Lines go to stderr unless a
// sink is installed; tests install one to read what was reported. Text is written as it stands.
class SystemLog {
  public:
    using Sink = std::function<void(std::string_view line)>;

    SystemLog() = delete;

    static void write(std::string_view line);
    static void setSink(Sink sink);
    // Back to stderr.
    static void resetSink();
};

}  // namespace g2d
