#pragma once

#include <functional>
#include <string>

namespace g2d {

using LogSink = std::function<void(const std::string&)>;

// Writes one line to the engine log. The text is passed through as is, never used as a format.
void log(const std::string& line);
// Replaces where log lines go (tests capture them); an empty sink restores the default (stderr).
void setLogSink(LogSink sink);
void resetLogSink();
// Reports a failed engine assertion as "file:line: message"; execution goes on.
void logAssertion(const char* file, int line, const std::string& message);

}  // namespace g2d

// Logs a broken expectation instead of aborting: the game keeps running on bad input.
#define G2D_ASSERT(cond, msg)                                    \
    do {                                                         \
        if (!(cond)) g2d::logAssertion(__FILE__, __LINE__, msg); \
    } while (0)
