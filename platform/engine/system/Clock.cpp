/*
 * Gives wall-clock and monotonic seconds from the system or, once setFixedTime is called, from a
 * frozen state that advance moves. The functions that read or change this state take clockMutex,
 * which is not recursive, so code holding it must not call them. The calendar conversions leave
 * the state alone and return nullopt when the C library or the range of time_t cannot handle the
 * value.
 */
#include "platform/engine/system/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

namespace g2d {

namespace {

struct ClockState {
    bool fixed = false;
    double fixedWall = 0;
    double fixedMonotonic = 0;
};

std::mutex clockMutex;
ClockState clockState;  // guarded by clockMutex

double systemWallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double systemMonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The limits are widened to 64 bits before comparing. Where time_t has 32 bits, 2147483648 is
// refused instead of wrapping to a negative time.
bool fitsTimeT(std::int64_t seconds) {
    return seconds >= static_cast<std::int64_t>(std::numeric_limits<std::time_t>::min()) &&
           seconds <= static_cast<std::int64_t>(std::numeric_limits<std::time_t>::max());
}

CalendarTime fromTm(const std::tm& tm) {
    CalendarTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    out.yearDay = tm.tm_yday;
    return out;
}

// tm counts years from 1900 and months from 0, so March 2014 becomes tm_year 114 and tm_mon 2. The
// weekday and year day are left out because mktime and timegm work them out themselves.
std::tm toTm(const CalendarTime& time) {
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    tm.tm_isdst = 0;
    return tm;
}

bool sameFields(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

}  // namespace

double Clock::now() {
    std::lock_guard<std::mutex> lock(clockMutex);
    return clockState.fixed ? clockState.fixedWall : systemWallSeconds();
}

std::int64_t Clock::nowSeconds() {
    // Rounds down, so -0.5 becomes -1, where a plain cast would give 0.
    const double seconds = std::floor(now());
    // Written as a negation so that NaN, for which the comparison is false, also gives 0.
    if (!(seconds > static_cast<double>(std::numeric_limits<std::int64_t>::min()))) return 0;
    // The largest int64 becomes 2^63 as a double, and casting that back is undefined, hence >= and
    // the clamp.
    if (seconds >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(seconds);
}

double Clock::monotonicSeconds() {
    std::lock_guard<std::mutex> lock(clockMutex);
    return clockState.fixed ? clockState.fixedMonotonic : systemMonotonicSeconds();
}

void Clock::setFixedTime(double secondsSinceEpoch) {
    if (!std::isfinite(secondsSinceEpoch)) return;
    std::lock_guard<std::mutex> lock(clockMutex);
    // Taken on the first freeze alone, so setting another time later moves the wall clock and
    // leaves the monotonic one in place.
    if (!clockState.fixed) clockState.fixedMonotonic = systemMonotonicSeconds();
    clockState.fixed = true;
    clockState.fixedWall = secondsSinceEpoch;
}

void Clock::advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    std::lock_guard<std::mutex> lock(clockMutex);
    if (!clockState.fixed) return;
    clockState.fixedWall += seconds;
    // From wall 100 and monotonic 50, advance(-10) gives 90 and 50; advance(5) then gives 95 and
    // 55.
    if (seconds > 0) clockState.fixedMonotonic += seconds;
}

void Clock::useSystemTime() {
    std::lock_guard<std::mutex> lock(clockMutex);
    clockState = ClockState{};
}

bool Clock::isFixed() {
    std::lock_guard<std::mutex> lock(clockMutex);
    return clockState.fixed;
}

std::optional<CalendarTime> Clock::toLocal(std::int64_t secondsSinceEpoch) {
    if (!fitsTimeT(secondsSinceEpoch)) return std::nullopt;
    const auto value = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    if (!localtime_r(&value, &tm)) return std::nullopt;
    return fromTm(tm);
}

std::optional<CalendarTime> Clock::toUtc(std::int64_t secondsSinceEpoch) {
    if (!fitsTimeT(secondsSinceEpoch)) return std::nullopt;
    const auto value = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    if (!gmtime_r(&value, &tm)) return std::nullopt;
    return fromTm(tm);
}

std::optional<std::int64_t> Clock::fromLocal(const CalendarTime& time) {
    std::tm tm = toTm(time);
    // mktime rewrites tm into normal form, such as 31 April to 1 May, so the check below compares
    // against the normalised fields.
    const std::time_t result = std::mktime(&tm);
    if (result == static_cast<std::time_t>(-1)) {
        // -1 is also a real second; tell it from an error by converting back.
        std::tm check{};
        if (!localtime_r(&result, &check) || !sameFields(check, tm)) return std::nullopt;
    }
    return static_cast<std::int64_t>(result);
}

std::optional<std::int64_t> Clock::fromUtc(const CalendarTime& time) {
    std::tm tm = toTm(time);
    const std::time_t result = timegm(&tm);
    // 23:59:59 on 31 December 1969 is a true -1: gmtime_r gives the same fields back and the value
    // is returned.
    if (result == static_cast<std::time_t>(-1)) {
        std::tm check{};
        if (!gmtime_r(&result, &check) || !sameFields(check, tm)) return std::nullopt;
    }
    return static_cast<std::int64_t>(result);
}

}  // namespace g2d
