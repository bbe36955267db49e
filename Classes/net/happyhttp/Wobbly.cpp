/*
 * Formats the message into the object's own buffer, where vsnprintf cuts and terminates longer
 * text.
 */
#include "net/happyhttp/Wobbly.h"

#include <cstdarg>
#include <cstdio>

namespace happyhttp {

Wobbly::Wobbly(const char* format, ...) {
    m_Message[0] = '\0';
    va_list args;
    va_start(args, format);
    std::vsnprintf(m_Message, sizeof(m_Message), format, args);
    va_end(args);
}

}  // namespace happyhttp
