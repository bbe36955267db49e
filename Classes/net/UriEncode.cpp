/*
 * Turns text into its percent-encoded form in a single pass over the bytes, reserving the worst
 * case of three characters per byte first.
 */
#include "net/UriEncode.h"

namespace {

bool isKeptAsIs(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

}  // namespace

std::string UriEncode(const std::string& text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so bytes from 0x80 up cannot give a negative table index.
        const auto byte = static_cast<unsigned char>(c);
        if (isKeptAsIs(byte)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += kHexDigits[byte >> 4];
        encoded += kHexDigits[byte & 0x0F];
    }
    return encoded;
}
