#pragma once

#include <string>

namespace g2d {

// UTF-8 text as code points. Bytes that do not form a valid sequence (stray continuation bytes,
// overlong forms, surrogates, values past U+10FFFF, cut-off sequences) become U+FFFD, one per bad
// byte, and decoding goes on with the next byte.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string decode(const std::string& text);
    static std::string encode(const std::u32string& text);
    // The text without its last code point (an invalid tail counts as one).
    static std::string dropLastCodePoint(const std::string& text);
};

}  // namespace g2d
