#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/system/CalendarTime.h"

namespace g2d {

// The one clock the library reads. Tests freeze it with setFixedTime and move it with advance;
// the frame timing reads the monotonic seconds, which never run backwards.
class Clock {
  public:
    Clock() = delete;

    // Wall-clock seconds since the epoch.
    static double now();
    static std::int64_t nowSeconds();
    // Seconds from an arbitrary origin, for frame timing; unaffected by setFixedTime.
    static double monotonicSeconds();

    // Freezes the wall clock at the given time; the monotonic clock then moves only with advance().
    static void setFixedTime(double secondsSinceEpoch);
    // Moves a fixed clock by the given seconds (the monotonic clock only forwards); no effect on system time.
    static void advance(double seconds);
    static void useSystemTime();
    static bool isFixed();

    // Calendar conversion; nullopt when the value is out of the platform's range.
    static std::optional<CalendarTime> toLocal(std::int64_t secondsSinceEpoch);
    static std::optional<CalendarTime> toUtc(std::int64_t secondsSinceEpoch);
    // Inverse conversions (local rules without daylight saving); the weekday and year day are ignored.
    static std::optional<std::int64_t> fromLocal(const CalendarTime& time);
    static std::optional<std::int64_t> fromUtc(const CalendarTime& time);
};

}  // namespace g2d
