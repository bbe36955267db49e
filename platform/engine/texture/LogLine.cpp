/*
 * Hands the text to g2d::log as it is, adding nothing.
 */
#include "platform/engine/texture/LogLine.h"

#include "platform/engine/base/Log.h"

namespace g2d {

void logLine(const std::string& text) {
    g2d::log(text);
}

}  // namespace g2d
