/*
 * Feeds UriEncode text and raw bytes from a table, expecting ASCII letters and digits to be kept
 * and the other bytes to become % and two uppercase hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/UriEncode.h"

namespace {

struct EncodeCase {
    std::string text;
    std::string encoded;
};

class UriEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(UriEncodeTest, KeepsOnlyLettersAndDigits) {
    EXPECT_EQ(UriEncode(GetParam().text), GetParam().encoded);
}

// The explicit length 3 keeps the leading zero byte in the string.
INSTANTIATE_TEST_SUITE_P(
    Texts, UriEncodeTest,
    ::testing::Values(EncodeCase{"", ""}, EncodeCase{"azAZ09", "azAZ09"},
                      EncodeCase{" -_.~", "%20%2D%5F%2E%7E"}, EncodeCase{"a&b=c+d%", "a%26b%3Dc%2Bd%25"},
                      EncodeCase{"\xC3\xA9", "%C3%A9"},                           // two-byte character
                      EncodeCase{std::string("\x00\x7F\xFF", 3), "%00%7F%FF"}));  // edges of the byte range

}  // namespace
