#pragma once

#include <cstddef>
#include <exception>

namespace happyhttp {

// The one error the download client throws; the message is cut to 255 characters.
class Wobbly : public std::exception {
  public:
    static constexpr std::size_t kMessageSize = 256;

    // printf-style; the format is always one of the client's own literals.
    explicit Wobbly(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* what() const noexcept override { return m_Message; }

  private:
    char m_Message[kMessageSize];
};

}  // namespace happyhttp
