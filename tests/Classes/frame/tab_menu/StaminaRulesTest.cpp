/*
 * Checks the stamina rules with tables of plain values: how a pool refills from its last grant,
 * when a sync is due, and what a tap on the wine answers. The rules are called as static functions
 * and take the current time as an argument, so no screen, server or running clock is involved.
 * Grant times go in as local-time text and the current time as epoch seconds, and localText
 * bridges the two.
 */
#include "frame/StaminaRules.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/system/Clock.h"

namespace KRV {
namespace {

using WineAnswer = StaminaRules::WineAnswer;

// A fixed grant moment; each case adds its elapsed seconds to it to form "now", so results don't
// depend on the day the test runs.
constexpr std::int64_t kGrant = 1400000000;

// Goes through the local calendar instead of using a fixed string, so the text names the same
// instant in whatever time zone the test runs.
std::string localText(std::int64_t seconds) {
    const g2d::CalendarTime t = *g2d::Clock::toLocal(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

TEST(StaminaRulesTest, PoolValueFromItsLastGrant) {
    struct Case {
        const char* what;
        int granted;
        int maximum;
        std::string time;
        std::int64_t elapsed;
        int value;
        bool belowZero;
    };
    const std::string grant = localText(kGrant);
    // One point comes back per full 60 seconds: 2400 s gives 40 points, which takes 10 exactly to
    // 50. At -600 s the sum is 1 - 10 = -9, shown as 0 with belowZero set.
    const Case cases[] = {
        {"59 s: nothing yet", 10, 50, grant, 59, 10, false},
        {"60 s: one point", 10, 50, grant, 60, 11, false},
        {"119 s: still one", 10, 50, grant, 119, 11, false},
        {"2400 s: full", 10, 50, grant, 2400, 50, false},
        {"stays full", 10, 50, grant, 90000, 50, false},
        {"granted above the maximum shows the maximum", 60, 50, grant, 0, 50, false},
        {"server 90 s behind: -1.5 truncates to -1", 10, 50, grant, -90, 9, false},
        {"far behind never shows below 0", 1, 50, grant, -600, 0, true},
        {"empty grant time keeps the granted value", 12, 30, "", 5000, 12, false},
        {"unreadable grant time keeps the granted value", 12, 30, "not a time", 5000, 12, false},
        {"a negative grant never shows below 0", -3, 30, "", 0, 0, true},
    };
    for (const Case& c : cases) {
        const StaminaRules::Pool pool =
            StaminaRules::currentValue(c.granted, c.maximum, c.time, kGrant + c.elapsed);
        EXPECT_EQ(pool.value, c.value) << c.what;
        EXPECT_EQ(pool.belowZero, c.belowZero) << c.what;
    }
}

TEST(StaminaRulesTest, SyncIsDueAfterAMinuteOrAtOnceWhenThePoolsOrTheClockWentWrong) {
    struct Case {
        bool pending;
        std::int64_t since;
        bool belowZero;
        bool due;
    };
    // The limit is exclusive: 60 s is not due, 61 s is. A pool below zero asks at once, but not
    // over a pending request; a negative age is due even then.
    const Case cases[] = {
        {false, 60, false, false}, {false, 61, false, true}, {true, 59, false, false},
        {true, 60, false, false},  {true, 61, false, true},  {false, 10, true, true},
        {true, 10, true, false},   {false, -1, false, true}, {true, -3600, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaminaRules::syncDue(c.pending, c.since, c.belowZero), c.due)
            << c.pending << " " << c.since << " " << c.belowZero;
}

TEST(StaminaRulesTest, WineTapAnswers) {
    struct QuestCase {
        int stamina, maxStamina, battle, maxBattle, wine;
        WineAnswer answer;
    };
    // The full notice needs both gauges at or above their maximum and is decided before the wine
    // count, so 31/30 and 12/10 with no wine still say full.
    const QuestCase quest[] = {
        {30, 30, 10, 10, 5, WineAnswer::kFullNotice},  {31, 30, 12, 10, 0, WineAnswer::kFullNotice},
        {30, 30, 9, 10, 5, WineAnswer::kUseQuestion},  // stamina full, battle gauge not: still worth a wine
        {12, 30, 10, 10, 1, WineAnswer::kUseQuestion}, {12, 30, 10, 10, 0, WineAnswer::kWineNone},
        {12, 30, 10, 10, -2, WineAnswer::kWineNone},
    };
    for (const QuestCase& c : quest)
        EXPECT_EQ(StaminaRules::questWineAnswer(c.stamina, c.maxStamina, c.battle, c.maxBattle, c.wine),
                  c.answer)
            << c.stamina << "/" << c.battle << " wine " << c.wine;

    struct GaugeCase {
        int gauge, maxGauge, wine;
        WineAnswer answer;
    };
    // With a single gauge, a tap with wine in stock offers a choice instead of the use question.
    const GaugeCase gauge[] = {
        {10, 10, 3, WineAnswer::kFullNotice},
        {11, 10, 0, WineAnswer::kFullNotice},
        {4, 10, 1, WineAnswer::kWineChoice},
        {4, 10, 0, WineAnswer::kWineNone},
    };
    for (const GaugeCase& c : gauge)
        EXPECT_EQ(StaminaRules::gaugeWineAnswer(c.gauge, c.maxGauge, c.wine), c.answer)
            << c.gauge << " " << c.wine;
}

}  // namespace
}  // namespace KRV
