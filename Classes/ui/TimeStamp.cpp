/*
 * Turns date text into six numbers and back. The constructor walks a FieldScanner over the text,
 * matching a separator before each field but the first, and stores each number as soon as it is
 * read, so a text that breaks off keeps what came before. Values are not checked against the
 * calendar, and toString writes them as they stand.
 */
#include "ui/TimeStamp.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>

namespace vu {

namespace {

// A scanf-like field reader over the text; unlike sscanf it clamps numbers out of range instead of
// leaving the result undefined.
class FieldScanner {
  public:
    explicit FieldScanner(const std::string& text) : text_(text) {}

    // Skips white space and takes one sign, as %d does. An empty result means no digit followed;
    // the position is not put back then, so the scan has to end there.
    std::optional<std::int32_t> number() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+'))
            negative = text_[pos_++] == '-';
        const std::size_t start = pos_;
        std::int64_t value = 0;
        // One above the largest int32, so that -2147483648 still comes out exact. Capping at each
        // digit also keeps value * 10 well inside 64 bits, however many digits follow.
        constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = std::min(value * 10 + (text_[pos_++] - '0'), kLimit);
        }
        if (pos_ == start) return std::nullopt;
        if (negative) value = -value;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    bool literal(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // A space in a scanf format matches any run of white space, even none.
    void spaces() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

  private:
    // Held by reference: the text has to outlive the scanner.
    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

TimeStamp::TimeStamp(const std::string& text) {
    FieldScanner scan(text);
    std::int32_t* const fields[] = {&year, &month, &day, &hour, &minute, &second};
    const char separators[] = {'-', '-', ' ', ':', ':'};
    // "2014-7" sets year and month; then the missing '-' ends the loop and the other four fields
    // stay 0.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            const char separator = separators[i - 1];
            if (separator == ' ') {
                scan.spaces();
            } else if (!scan.literal(separator)) {
                return;
            }
        }
        const auto value = scan.number();
        if (!value) return;
        *fields[i] = *value;
    }
}

std::string TimeStamp::toString() const {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
           std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second);
}

void TimeStamp::print() const {
    std::cout << toString() << std::endl;
}

}  // namespace vu
