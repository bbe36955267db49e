/*
 * Formats into a stack buffer, where vsnprintf cuts long output and still terminates it; a null
 * format or a formatting error gives empty text.
 */
#include "ui/VuFormat.h"

#include <cstdarg>
#include <cstdio>

namespace vu {

std::string format(const char* fmt, ...) {
    if (fmt == nullptr) return {};
    char buffer[kFormatMaxLength + 1];
    va_list args;
    va_start(args, fmt);
    const int written = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (written < 0) return {};
    return std::string(buffer);
}

}  // namespace vu
