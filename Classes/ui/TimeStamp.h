#pragma once

#include <cstdint>
#include <string>

namespace vu {

// A date and time as the server writes it, "2014-7-5 9:03:00"; fields not given stay 0.
class TimeStamp {
  public:
    TimeStamp() = default;
    // Reads "%d-%d-%d %d:%d:%d" up to the first field that does not match.
    explicit TimeStamp(const std::string& text);

    // "year-month-day hour:minute:second", no zero padding.
    std::string toString() const;
    // Writes toString() and a line end to the standard output.
    void print() const;

    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
};

}  // namespace vu
