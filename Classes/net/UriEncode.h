#pragma once

#include <string>

// Percent-encodes a form value: ASCII letters and digits stay, every other byte (the bytes of
// multi-byte characters included) becomes "%" and two upper-case hexadecimal digits.
std::string UriEncode(const std::string& text);
