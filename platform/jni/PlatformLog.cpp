/*
 * Sends each line to the sink if one is set, else to standard error unless quiet; one mutex guards
 * the sink and the quiet flag.
 */
#include "platform/jni/PlatformLog.h"

#include <cstdio>

namespace jni {

std::mutex& PlatformLog::logMutex() {
    static std::mutex mutex;
    return mutex;
}

PlatformLog::Sink& PlatformLog::sink() {
    static Sink current;
    return current;
}

bool& PlatformLog::quiet() {
    static bool value = false;
    return value;
}

void PlatformLog::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    // The sink runs with the lock held, so it must not call back into this class. Quiet does not
    // silence a sink.
    if (sink()) {
        sink()(line);
    } else if (!quiet()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void PlatformLog::setSink(Sink newSink) {
    std::lock_guard<std::mutex> lock(logMutex());
    sink() = std::move(newSink);
}

void PlatformLog::setQuiet(bool value) {
    std::lock_guard<std::mutex> lock(logMutex());
    quiet() = value;
}

void PlatformLog::reset() {
    std::lock_guard<std::mutex> lock(logMutex());
    sink() = nullptr;
    quiet() = false;
}

}  // namespace jni
