/*
 * Turns decimal text into a signed 64-bit number, clamping at the limits instead of overflowing.
 */
#include "Engine/ZR_Util.h"

#include <limits>

namespace ZR_ENGINE {

std::int64_t ZR_Util::zrAtol(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Accumulate the magnitude as unsigned so the most negative value is reachable without overflow.
    const std::uint64_t limit = negative
                                    ? std::uint64_t{1} << 63
                                    : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so nothing wraps: after 922337203685477580, a 7 still fits
        // the positive limit and an 8 clamps.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // A magnitude of 2^63 has no positive signed form to negate, so the minimum is returned
    // directly.
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                              : -static_cast<std::int64_t>(magnitude);
}

}  // namespace ZR_ENGINE
