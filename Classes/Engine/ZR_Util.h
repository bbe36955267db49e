#pragma once

#include <cstdint>
#include <string_view>

namespace ZR_ENGINE {

// Small helpers shared by the engine layer and the screens.
class ZR_Util {
  public:
    ZR_Util() = delete;

    // Decimal text to a signed 64-bit value, for the 64-bit numbers that replies carry as text.
    // An optional leading '-' makes it negative; reading stops at the first character that is not
    // a digit; empty text gives 0. A value beyond the 64-bit range saturates at its limit.
    static std::int64_t zrAtol(std::string_view text);
};

}  // namespace ZR_ENGINE
