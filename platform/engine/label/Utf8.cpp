/*
 * Converts between UTF-8 bytes and code points and replaces what is invalid in either direction.
 * Decoding and dropping the last code point both step through the bytes with the same
 * single-sequence decoder, so they agree on where each code point starts. That decoder consumes at
 * least one byte even on bad input, which is what makes both loops end.
 */
#include "platform/engine/label/Utf8.h"

#include <cstdint>

namespace g2d {

namespace {

struct Decoded {
    char32_t codePoint;
    size_t length;
};

bool isContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// Needs at < text.size(). The lead byte gives the length and the first bits, and each continuation
// byte adds six more: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, length 3.
Decoded decodeOne(const std::string& text, size_t at) {
    auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t value = 0, minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte in lead position, or a lead of 0xF8 and above.
        return {Utf8::kReplacement, 1};
    }
    if (at + length > text.size()) return {Utf8::kReplacement, 1};
    for (size_t i = 1; i < length; ++i) {
        auto byte = static_cast<uint8_t>(text[at + i]);
        // Consumes just the lead, so a valid character that follows a broken sequence is still
        // decoded.
        if (!isContinuation(byte)) return {Utf8::kReplacement, 1};
        value = (value << 6) | (byte & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 has the right shape but yields 0, below the 0x80 a
    // two-byte sequence must reach.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {Utf8::kReplacement, 1};
    return {value, length};
}

}  // namespace

std::u32string Utf8::decode(const std::string& text) {
    std::u32string result;
    // Enough for the whole result, since a code point takes at least one byte.
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        Decoded one = decodeOne(text, at);
        result.push_back(one.codePoint);
        at += one.length;
    }
    return result;
}

std::string Utf8::encode(const std::u32string& text) {
    std::string result;
    for (char32_t c : text) {
        // Changes the loop's copy, not the input. The replacement then takes the three-byte branch
        // below.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (c >> 12)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (c >> 18)));
            result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

// Walks from the front to find the last start, so the decoded length shrinks by exactly one. Empty
// text stays empty.
std::string Utf8::dropLastCodePoint(const std::string& text) {
    size_t at = 0, lastStart = 0;
    while (at < text.size()) {
        lastStart = at;
        at += decodeOne(text, at).length;
    }
    return text.substr(0, lastStart);
}

}  // namespace g2d
