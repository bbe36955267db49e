#include "platform/engine/system/SystemLog.h"

#include <cstdio>
#include <mutex>

namespace g2d {

namespace {

std::mutex sinkMutex;
SystemLog::Sink installedSink;  // guarded by sinkMutex; empty means stderr

}  // namespace

void SystemLog::write(std::string_view line) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    if (installedSink) {
        installedSink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void SystemLog::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    installedSink = std::move(sink);
}

void SystemLog::resetSink() {
    setSink(nullptr);
}

}  // namespace g2d
