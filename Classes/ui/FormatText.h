#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vu {

// One argument for formatText: an integer, a floating-point number or a text.
class FormatArg {
  public:
    enum class Kind { Signed, Unsigned, Floating, Text };

    FormatArg(int value) : kind_(Kind::Signed), signed_(value) {}
    FormatArg(long value) : kind_(Kind::Signed), signed_(value) {}
    FormatArg(long long value) : kind_(Kind::Signed), signed_(value) {}
    FormatArg(unsigned value) : kind_(Kind::Unsigned), unsigned_(value) {}
    FormatArg(unsigned long value) : kind_(Kind::Unsigned), unsigned_(value) {}
    FormatArg(unsigned long long value) : kind_(Kind::Unsigned), unsigned_(value) {}
    FormatArg(double value) : kind_(Kind::Floating), floating_(value) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text != nullptr ? text : "(null)") {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    // A flag printed as a number is nearly always a slip at the call site.
    FormatArg(bool) = delete;

    Kind kind() const { return kind_; }
    std::int64_t signedValue() const { return signed_; }
    std::uint64_t unsignedValue() const { return unsigned_; }
    double floatingValue() const { return floating_; }
    const std::string& text() const { return text_; }

  private:
    Kind kind_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double floating_ = 0;
    std::string text_;
};

// Fills the printf-style placeholders of a text from the text table (or any outside text) with the
// arguments of the call site, in order. Understood: %s, %d, %i, %u, %x (each integer one with an
// optional l or ll), %f and %.Nf, %% and a small width with the flags '0' or '-'. When the text
// asks for anything else, for more or fewer arguments, or for another kind than it is given, it
// comes back as it stands, with no argument applied: outside text never drives a real printf.
std::string formatText(const std::string& text, std::span<const FormatArg> args);

inline std::string formatText(const std::string& text, std::initializer_list<FormatArg> args) {
    return formatText(text, std::span<const FormatArg>(args.begin(), args.size()));
}

template <class... Args>
std::string formatText(const std::string& text, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return formatText(text, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return formatText(text, std::span<const FormatArg>(list));
    }
}

}  // namespace vu
