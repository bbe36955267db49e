#include "platform/engine/system/SystemLog.h"

#include <string>

#include "platform/engine/base/Log.h"

namespace g2d {

// The system services write into the one engine log, so a test or the host sees every line in one place.
void SystemLog::write(std::string_view line) {
    g2d::log(std::string(line));
}

void SystemLog::setSink(Sink sink) {
    if (!sink) {
        resetLogSink();
        return;
    }
    setLogSink([sink = std::move(sink)](const std::string& line) { sink(line); });
}

void SystemLog::resetSink() {
    resetLogSink();
}

}  // namespace g2d
