/*
 * Runs zrAtol over a table of strings and expected values, covering empty text, leading zeros,
 * signs, trailing letters and numbers past both 64-bit limits.
 */
#include "Engine/ZR_Util.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(ZR_UtilTest, ZrAtolReadsSixtyFourBitDecimals) {
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"", 0},
        {"0", 0},
        {"7", 7},
        {"12345678901", 12345678901LL},
        {"000042", 42},
        {"9223372036854775807", LLONG_MAX},
        {"9223372036854775808", LLONG_MAX},  // saturates
        {"99999999999999999999999", LLONG_MAX},
        {"-15", -15},
        {"-9223372036854775808", LLONG_MIN},
        {"-9223372036854775809", LLONG_MIN},
        {"123abc", 123},  // stops at the first non-digit
        {"abc", 0},
        {"-", 0},
    };
    for (const auto& [text, expected] : cases) {
        // The quotes make the empty input visible in a failure message, and EXPECT lets the
        // remaining rows run after a mismatch.
        EXPECT_EQ(ZR_ENGINE::ZR_Util::zrAtol(text), expected) << '"' << text << '"';
    }
}

}  // namespace
