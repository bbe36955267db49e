/*
 * Both log overloads end in writeLine, which hands the line to the installed sink, or to stderr
 * with a newline added. The sink is shared state: setSink and resetSink replace it, and writeLine
 * takes its own reference for each line.
 */
#include "ui/ZRLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

std::mutex sinkMutex;
std::shared_ptr<const ZRLog::Sink> currentSink;  // guarded by sinkMutex; null means stderr

void writeLine(std::string_view line) {
    // This reference keeps the sink alive while it runs outside the lock, so a sink may call
    // setSink without deadlocking.
    std::shared_ptr<const ZRLog::Sink> sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = currentSink;
    }
    if (sink) {
        (*sink)(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void ZRLog::log(const char* format, ...) {
    if (format == nullptr) return;
    if (std::strlen(format) > kBufferSize) {
        writeLine(format);
        return;
    }
    std::vector<char> buffer(kBufferSize, '\0');
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written < 0) {
        // An encoding error: show what the caller meant rather than nothing.
        writeLine(format);
        return;
    }
    // When the result is cut, written exceeds the buffer, so strlen gives the real length, at most
    // 10239.
    writeLine(std::string_view(buffer.data(), std::strlen(buffer.data())));
}

void ZRLog::log(const std::string& text) {
    writeLine(text);
}

void ZRLog::setSink(Sink sink) {
    auto shared = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard<std::mutex> lock(sinkMutex);
    currentSink = std::move(shared);
}

void ZRLog::resetSink() {
    std::lock_guard<std::mutex> lock(sinkMutex);
    currentSink.reset();
}
