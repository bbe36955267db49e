/*
 * Checks that decoding never fails: malformed input turns into replacement characters, and the
 * valid text around it survives.
 */
#include <gtest/gtest.h>

#include "platform/engine/label/Utf8.h"

namespace g2d {
namespace {

TEST(Utf8Test, DecodesSymbolsAndReplacesEveryBadByte) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const char32_t R = Utf8::kReplacement;
    // Each bad byte gets its own replacement, not each bad sequence, so the four bytes of a value
    // past the Unicode range give four.
    std::vector<Case> cases = {
        {"A\xEF\xBF\xA6", U"A\uFFE6"},              // fullwidth won sign
        {"\xC2\xA5\xE2\x82\xAC", U"\u00A5\u20AC"},  // yen, euro
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80x", {R, U'x'}},                // stray continuation byte
        {"\xC0\xAF", {R, R}},                // overlong slash
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        {"ab\xE2\x82", {U'a', U'b', R, R}},  // cut off at the end
        {"\xFFz", {R, U'z'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::decode(c.in), c.out) << c.in;
    EXPECT_EQ(Utf8::encode(U"\u00A5\u20AC\U0001F600x"), "\xC2\xA5\xE2\x82\xAC\xF0\x9F\x98\x80x");
}

// The euro sign goes as a unit of three bytes, while a stray continuation byte is dropped without
// taking the letter before it. Empty text stays empty.
TEST(Utf8Test, DropsTheLastCodePoint) {
    EXPECT_EQ(Utf8::dropLastCodePoint("a\xE2\x82\xAC"), "a");
    EXPECT_EQ(Utf8::dropLastCodePoint("ab"), "a");
    EXPECT_EQ(Utf8::dropLastCodePoint("a\x80"), "a");
    EXPECT_EQ(Utf8::dropLastCodePoint(""), "");
}

}  // namespace
}  // namespace g2d
