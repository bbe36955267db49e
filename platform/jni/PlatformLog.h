#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace jni {

// The platform's log: one line per call, from any thread. By default lines go to standard error;
// a host or a test can take them instead.
class PlatformLog {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& line);
    // An empty sink restores the default.
    static void setSink(Sink sink);
    static void setQuiet(bool quiet);
    static void reset();

  private:
    static std::mutex& logMutex();
    static Sink& sink();
    static bool& quiet();
};

}  // namespace jni
