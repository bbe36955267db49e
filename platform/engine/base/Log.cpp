#include "platform/engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace g2d {
namespace {

// Lines may come from any thread (file services, the download worker); the sink is swapped under this lock.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void log(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    LogSink& sink = currentSink();
    if (sink) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

void resetLogSink() {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    currentSink() = nullptr;
}

void logAssertion(const char* file, int line, const std::string& message) {
    log(std::string(file ? file : "?") + ":" + std::to_string(line) + ": " + message);
}

}  // namespace g2d
