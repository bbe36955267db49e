/*
 * Runs vu::formatText over tables of texts and arguments and compares the results. One table holds
 * texts whose placeholders all fit their arguments, with the filled text beside them. The other
 * holds texts where something does not fit, and there the input text itself must come back. A test
 * between the two checks that different ways of passing the arguments give the same result.
 */
#include "ui/FormatText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LogCapture.h"

namespace {

struct FilledCase {
    std::string text;
    std::vector<vu::FormatArg> args;
    std::string expected;
};

struct RejectedCase {
    std::string text;
    std::vector<vu::FormatArg> args;
};

TEST(FormatTextTest, FillsThePlaceholdersItKnows) {
    // Less obvious rows: -1 under %u wraps to 4294967295, which is 2^32 - 1. 2.5 under %.0f is an
    // exact tie and goes to the even digit, 2. The sign of -7 counts toward the width of %03d,
    // giving -07. Placeholders inside an argument are copied, not filled in turn.
    const std::vector<FilledCase> cases = {
        {"no placeholders", {}, "no placeholders"},
        {"Mission %s complete!", {"Slime Hunt"}, "Mission Slime Hunt complete!"},
        {"%d / %i / %u", {-5, 7, 4000000000u}, "-5 / 7 / 4000000000"},
        {"%ld and %lld", {1234567890123LL, LLONG_MIN}, "1234567890123 and -9223372036854775808"},
        {"%u of a negative int", {-1}, "4294967295 of a negative int"},
        {"colour %x", {0xFFAA00}, "colour ffaa00"},
        {"%f|%.2f|%.0f", {1.5, 3.14159, 2.5}, "1.500000|3.14|2"},
        {"100%% sure, %d%%", {50}, "100% sure, 50%"},
        {"%02d:%02d:%02d", {1, 5, 0}, "01:05:00"},
        {"[%5d][%-4s][%03d]", {42, "ab", -7}, "[   42][ab  ][-07]"},
        {"%s", {"arg with %n and %s inside"}, "arg with %n and %s inside"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vu::formatText(c.text, std::span<const vu::FormatArg>(c.args)), c.expected) << c.text;
    }
}

TEST(FormatTextTest, InitializerListAndVariadicFormsAgree) {
    const std::string name = "Rex";
    EXPECT_EQ(vu::formatText("%s lv %d", {name, 3}), "Rex lv 3");
    EXPECT_EQ(vu::formatText("%s lv %d", name, 3), "Rex lv 3");
    // 12.25 is exact in binary, so one decimal is a true tie and rounds to the even digit: 12.2,
    // not 12.3.
    EXPECT_EQ(vu::formatText("%.1f%%", 12.25f), "12.2%");
    EXPECT_EQ(vu::formatText("plain"), "plain");
}

TEST(FormatTextTest, AnyMismatchShowsTheTextUnformatted) {
    // Filling is all or nothing: "%s and %s" with one argument comes back whole, not as "one and
    // %s".
    const std::vector<RejectedCase> cases = {
        {"%s%n", {"a"}},                // writes to memory in printf
        {"%999999d", {1}},              // width trick
        {"%*d", {5, 1}},                // star width
        {"%.*f", {2, 1.0}},             // star precision
        {"%.999f", {1.0}},              // huge precision
        {"%s and %s", {"one"}},         // too few arguments
        {"%d", {1, 2}},                 // too many
        {"plain", {"unused"}},          // argument the text does not take
        {"%d", {"text"}},               // wrong kind
        {"%s", {12}},                   // wrong kind
        {"%f", {3}},                    // an integer for a floating placeholder
        {"%d", {2.5}},                  // and the other way round
        {"%p %c %e %X", {1, 2, 3, 4}},  // conversions outside the list
        {"trailing %", {}},
        {"%ls", {"wide"}},
        {"%+d % d %#x", {1, 2, 3}},
        {"%.2d", {1}},
    };
    // Has to exist before the loop, since it keeps just the lines logged during its life; the last
    // check looks for the first row's line.
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(vu::formatText(c.text, std::span<const vu::FormatArg>(c.args)), c.text) << c.text;
    }
    EXPECT_TRUE(log.contains("shown unformatted: %s%n"));
}

}  // namespace
