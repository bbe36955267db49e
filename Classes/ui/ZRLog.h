#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The debug log every part of the game writes its trace lines to. Safe from any thread: each call
// formats into its own buffer, and the sink is swapped and read under a lock.
class ZRLog {
  public:
    using Sink = std::function<void(std::string_view line)>;

    // Size of the formatting buffer, terminator included; longer results are cut.
    static constexpr std::size_t kBufferSize = 10240;

    ZRLog() = delete;

    // printf-style; the format must be the caller's own literal, never text from a file or server.
    // A format longer than the buffer is written as it stands, unformatted.
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Writes the text exactly as it stands; use this for any text that came from outside.
    static void log(const std::string& text);

    // Tests install a sink to read the lines; the default writes them to stderr.
    static void setSink(Sink sink);
    static void resetSink();
};
