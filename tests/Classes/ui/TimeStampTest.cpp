/*
 * Checks that vu::TimeStamp reads its date and time fields in order, leaves the fields after the
 * first mismatch at 0, and gives them back without leading zeros, as a string or on standard
 * output.
 */
#include "ui/TimeStamp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TimeStampTest, ReadsFieldsUntilTheFirstMismatch) {
    // In "2014/07/05 09:03:00" the year is read, then a slash stands where a dash is expected, so
    // the month and all that follows stay 0. The year 99999999999 is held at 2147483647, the
    // largest 32-bit int, and reading goes on with the month.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2014-07-05 09:03:00", "2014-7-5 9:3:0"},
        {"2014-7-5 23:59:59", "2014-7-5 23:59:59"},
        {"2014-07-05", "2014-7-5 0:0:0"},
        {"2014-07-05\t  09:03:00", "2014-7-5 9:3:0"},  // a space in the format takes any white space
        {"2014-07-05T09:03:00", "2014-7-5 0:0:0"},
        {"2014/07/05 09:03:00", "2014-0-0 0:0:0"},
        {"", "0-0-0 0:0:0"},
        {"garbage", "0-0-0 0:0:0"},
        {"99999999999-1-1 0:0:0", "2147483647-1-1 0:0:0"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(vu::TimeStamp(text).toString(), expected) << text;
    }
    EXPECT_EQ(vu::TimeStamp().toString(), "0-0-0 0:0:0");
}

TEST(TimeStampTest, PrintsWithoutPaddingToStandardOutput) {
    const vu::TimeStamp stamp("2014-07-05 09:03:00");
    EXPECT_EQ(stamp.year, 2014);
    EXPECT_EQ(stamp.month, 7);
    EXPECT_EQ(stamp.second, 0);
    ::testing::internal::CaptureStdout();
    stamp.print();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "2014-7-5 9:3:0\n");
}

}  // namespace
