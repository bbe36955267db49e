#pragma once

#include <cstddef>
#include <string>

namespace vu {

// Longest text vu::format gives back; longer output is cut here.
constexpr std::size_t kFormatMaxLength = 2047;

// printf-style formatting for the game's own literal formats (never text from a file or the
// server: use vu::formatText for those). The result is the caller's own copy.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vu
