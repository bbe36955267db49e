/*
 * Expands printf-style text with a small parser of its own, so snprintf is given just the fixed
 * formats written here. fill walks the text once: for each placeholder readPlaceholder builds a
 * spec, formatValue renders the next argument and pad applies the width. An empty result from
 * either of the first two abandons the whole text, and formatText then logs it and returns it
 * unchanged, so the output is never half filled.
 */
#include "ui/FormatText.h"

#include <cstdio>
#include <optional>

#include "ui/ZRLog.h"

namespace vu {

namespace {

// Limits that keep a hostile text from asking for megabytes of padding or digits.
constexpr int kMaxWidth = 64;
constexpr int kMaxPrecision = 20;

enum class Conversion { Text, SignedInt, UnsignedInt, Hex, Floating };
enum class Length { Int, Long };

struct Placeholder {
    Conversion conversion = Conversion::Text;
    Length length = Length::Int;
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
};

// Reads at most two decimal digits; nullopt for more (a width trick) or a value past the limit.
std::optional<int> readSmallNumber(const std::string& text, std::size_t& pos, int limit) {
    // No digits at all gives 0, so "%d" has width 0 and "%.f" has precision 0. Stopping at the
    // third digit also keeps a long run from overflowing the value.
    int value = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (++digits > 2) return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (value > limit) return std::nullopt;
    return value;
}

void readFlags(const std::string& text, std::size_t& pos, Placeholder& spec) {
    // Flags are taken before the width, so in "%05d" the 0 sets zeroPad and just the 5 is left as
    // the width.
    while (pos < text.size() && (text[pos] == '0' || text[pos] == '-')) {
        (text[pos] == '-' ? spec.leftAlign : spec.zeroPad) = true;
        ++pos;
    }
}

bool readLength(const std::string& text, std::size_t& pos, Placeholder& spec) {
    if (pos < text.size() && text[pos] == 'l') {
        ++pos;
        spec.length = Length::Long;
        if (pos < text.size() && text[pos] == 'l') ++pos;
    }
    // False when the text ends before a conversion letter; readPlaceholder relies on this to read
    // text[pos] without its own check.
    return pos < text.size();
}

// Parses the placeholder after a '%' at pos; on success pos is past its conversion letter.
std::optional<Placeholder> readPlaceholder(const std::string& text, std::size_t& pos) {
    Placeholder spec;
    readFlags(text, pos, spec);
    const auto width = readSmallNumber(text, pos, kMaxWidth);
    if (!width) return std::nullopt;
    spec.width = *width;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const auto precision = readSmallNumber(text, pos, kMaxPrecision);
        if (!precision) return std::nullopt;
        spec.precision = *precision;
    }
    if (!readLength(text, pos, spec)) return std::nullopt;
    const char letter = text[pos++];
    const bool isLong = spec.length == Length::Long;
    switch (letter) {
        case 's':
            spec.conversion = Conversion::Text;
            break;
        case 'd':
        case 'i':
            spec.conversion = Conversion::SignedInt;
            break;
        case 'u':
            spec.conversion = Conversion::UnsignedInt;
            break;
        case 'x':
            spec.conversion = Conversion::Hex;
            break;
        case 'f':
            spec.conversion = Conversion::Floating;
            break;
        default:
            return std::nullopt;
    }
    // Combinations outside the supported set are refused, not ignored: "%ls", "%lf", "%.3d" and
    // "%05s" make the whole text come back unformatted.
    if (isLong && (letter == 's' || letter == 'f')) return std::nullopt;
    if (spec.precision >= 0 && letter != 'f') return std::nullopt;
    if (spec.zeroPad && letter == 's') return std::nullopt;
    return spec;
}

// Called with 64-bit values, which take at most 20 characters, so the 32-byte buffer never cuts
// the result and n is its true length.
std::string formatDecimal(const char* format, auto value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// An unsigned conversion reinterprets a signed value as printf would for the same length.
std::uint64_t asUnsigned(const FormatArg& arg, Length length) {
    if (arg.kind() == FormatArg::Kind::Unsigned) {
        return length == Length::Int ? static_cast<std::uint32_t>(arg.unsignedValue()) : arg.unsignedValue();
    }
    // For the int argument -1, "%x" keeps the low 32 bits and gives ffffffff, while "%lx" keeps
    // all 64 and gives sixteen f's.
    const auto value = static_cast<std::uint64_t>(arg.signedValue());
    return length == Length::Int ? static_cast<std::uint32_t>(value) : value;
}

std::optional<std::string> formatInteger(const Placeholder& spec, const FormatArg& arg) {
    const bool isInteger = arg.kind() == FormatArg::Kind::Signed || arg.kind() == FormatArg::Kind::Unsigned;
    if (!isInteger) return std::nullopt;
    const auto wide = static_cast<unsigned long long>(asUnsigned(arg, spec.length));
    switch (spec.conversion) {
        case Conversion::SignedInt:
            // The length is not applied here: %d prints the full 64-bit value, and an unsigned
            // 4294967295 prints as such, not as -1.
            if (arg.kind() == FormatArg::Kind::Unsigned) return formatDecimal("%llu", arg.unsignedValue());
            return formatDecimal("%lld", static_cast<long long>(arg.signedValue()));
        case Conversion::UnsignedInt:
            return formatDecimal("%llu", wide);
        default:
            return formatDecimal("%llx", wide);
    }
}

std::optional<std::string> formatFloating(const Placeholder& spec, const FormatArg& arg) {
    if (arg.kind() != FormatArg::Kind::Floating) return std::nullopt;
    const int precision = spec.precision >= 0 ? spec.precision : 6;
    // Our own format: at most about 310 integer digits plus the bounded precision.
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", precision, arg.floatingValue());
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

// The argument's kind must match the letter. No conversion between kinds is tried, so an integer
// given to %f or a number given to %s fails.
std::optional<std::string> formatValue(const Placeholder& spec, const FormatArg& arg) {
    switch (spec.conversion) {
        case Conversion::Text:
            if (arg.kind() != FormatArg::Kind::Text) return std::nullopt;
            return arg.text();
        case Conversion::Floating:
            return formatFloating(spec, arg);
        default:
            return formatInteger(spec, arg);
    }
}

// The width counts bytes, so a UTF-8 letter of several bytes uses up more than one place. A value
// at or over the width is returned whole. leftAlign is tested first and so overrides zeroPad, as
// in printf.
std::string pad(std::string value, const Placeholder& spec) {
    const auto width = static_cast<std::size_t>(spec.width);
    if (value.size() >= width) return value;
    const std::size_t fill = width - value.size();
    if (spec.leftAlign) return value + std::string(fill, ' ');
    if (!spec.zeroPad) return std::string(fill, ' ') + value;
    // Zeros go after the sign, as printf puts them.
    const std::size_t signLength = (!value.empty() && value[0] == '-') ? 1 : 0;
    // "%05d" with -42 has a fill of 2 and a signLength of 1, which gives -0042.
    return value.insert(signLength, fill, '0');
}

std::optional<std::string> fill(const std::string& text, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(text.size());
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (pos < text.size() && text[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        const auto spec = readPlaceholder(text, pos);
        // The count is checked before args is indexed. A lone '%' at the end of the text also
        // stops here, since readPlaceholder finds no letter.
        if (!spec || used >= args.size()) return std::nullopt;
        auto value = formatValue(*spec, args[used++]);
        if (!value) return std::nullopt;
        out += pad(std::move(*value), *spec);
    }
    if (used != args.size()) return std::nullopt;
    return out;
}

}  // namespace

// Even with no arguments the text goes through fill, so "%%" still becomes "%".
std::string formatText(const std::string& text, std::span<const FormatArg> args) {
    if (auto filled = fill(text, args)) return std::move(*filled);
    ZRLog::log("formatText: the text does not take these arguments, shown unformatted: " + text);
    return text;
}

}  // namespace vu
