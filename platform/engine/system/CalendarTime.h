#pragma once

namespace g2d {

// A broken-down time value, as the clock converts it (no daylight-saving flag: the game assumes none).
struct CalendarTime {
    int year = 0;     // e.g. 2014
    int month = 0;    // 1..12
    int day = 0;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int yearDay = 0;  // 0..365

    bool operator==(const CalendarTime&) const = default;
};

}  // namespace g2d
