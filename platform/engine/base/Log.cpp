#include "platform/engine/base/Log.h"

#include <cstdio>

namespace g2d {
namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void log(const std::string& line) {
    LogSink& sink = currentSink();
    if (sink) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

void resetLogSink() { currentSink() = nullptr; }

void logAssertion(const char* file, int line, const std::string& message) {
    log(std::string(file ? file : "?") + ":" + std::to_string(line) + ": " + message);
}

}  // namespace g2d
