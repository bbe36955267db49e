/*
 * Checks that the static clock runs either on a set time or on the system time, and that its
 * calendar conversions agree in both directions. Fixed time and the TZ environment variable are
 * process-wide, so the fixture's TearDown and the LocalTimeZone destructor undo them before the
 * next test runs.
 */
#include "platform/engine/system/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using g2d::CalendarTime;
using g2d::Clock;

namespace {

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::useSystemTime(); }
};

TEST_F(ClockTest, FixedTimeMovesOnlyWithAdvance) {
    Clock::setFixedTime(1405427696.75);
    const double monotonicStart = Clock::monotonicSeconds();
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), 1405427696.75);
    EXPECT_EQ(Clock::nowSeconds(), 1405427696);

    // The fraction carries over before it is cut off: 1405427696.75 + 7200.5 = 1405434897.25, so
    // whole seconds end in 897, not 896.
    Clock::advance(7200.5);
    EXPECT_EQ(Clock::nowSeconds(), 1405434897);
    EXPECT_DOUBLE_EQ(Clock::monotonicSeconds() - monotonicStart, 7200.5);

    // Setting the wall clock back, or advancing by a negative amount, never turns frame time back.
    Clock::setFixedTime(100.0);
    // The wall clock does follow the step back, 100 - 50 = 50, while frame time keeps the 7200.5
    // it had reached.
    Clock::advance(-50.0);
    EXPECT_EQ(Clock::now(), 50.0);
    EXPECT_DOUBLE_EQ(Clock::monotonicSeconds() - monotonicStart, 7200.5);
}

TEST_F(ClockTest, SystemTimeIsUsedWhenNotFixed) {
    Clock::setFixedTime(0);
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    const auto real = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(Clock::now(), real, 5.0);
    Clock::advance(1e6);  // ignored on the system clock
    EXPECT_NEAR(Clock::now(), real, 5.0);
    const double first = Clock::monotonicSeconds();
    EXPECT_GE(Clock::monotonicSeconds(), first);
}

struct KnownDate {
    std::int64_t seconds;
    CalendarTime utc;
};

TEST_F(ClockTest, UtcCalendarOfKnownDates) {
    // Weekdays count from Sunday as 0 and days of the year from 0: 15 July 2014 is a Tuesday, 2,
    // and 181 + 14 = 195. The rows also cover a leap day, a count just past the signed 32-bit
    // range and a time before 1970.
    const KnownDate dates[] = {
        {0, {1970, 1, 1, 0, 0, 0, 4, 0}},
        {1405427696, {2014, 7, 15, 12, 34, 56, 2, 195}},
        {1456790399, {2016, 2, 29, 23, 59, 59, 1, 59}},
        {2147483648, {2038, 1, 19, 3, 14, 8, 2, 18}},
        {-1, {1969, 12, 31, 23, 59, 59, 3, 364}},
    };
    for (const auto& date : dates) {
        SCOPED_TRACE(date.seconds);
        EXPECT_EQ(Clock::toUtc(date.seconds), date.utc);
        EXPECT_EQ(Clock::fromUtc(date.utc), date.seconds);
    }
}

// Local conversion follows the process time zone; the test pins one and restores the old.
class LocalTimeZone {
  public:
    explicit LocalTimeZone(const char* zone) {
        // The pointer from getenv may not survive the setenv below, so the value is copied. If TZ
        // was unset, saved_ stays empty and the destructor unsets it again.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~LocalTimeZone() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(ClockTest, LocalCalendarFollowsTheTimeZone) {
    // POSIX zone strings count hours west of Greenwich, so KST-9 is nine hours ahead of UTC and
    // 12:34:56 becomes 21:34:56.
    LocalTimeZone zone("KST-9");
    const CalendarTime local{2014, 7, 15, 21, 34, 56, 2, 195};
    EXPECT_EQ(Clock::toLocal(1405427696), local);
    EXPECT_EQ(Clock::fromLocal(local), 1405427696);
    // Midnight local is still the previous day in UTC.
    const auto midnight = Clock::fromLocal({2014, 1, 1, 0, 0, 0});
    ASSERT_TRUE(midnight.has_value());
    EXPECT_EQ(Clock::toUtc(*midnight)->day, 31);
}

}  // namespace
