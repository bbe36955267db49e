#pragma once

#include "platform/engine/base/Types.h"

// The named colours the screens share; a screen's own shades stay in its file.
namespace vu {

inline constexpr g2d::Color3B kWhite(255, 255, 255);
inline constexpr g2d::Color3B kYellow(255, 255, 0);
inline constexpr g2d::Color3B kBlack(0, 0, 0);
inline constexpr g2d::Color3B kOrange(255, 127, 0);
inline constexpr g2d::Color3B kRed(255, 0, 0);
inline constexpr g2d::Color3B kGrey(192, 192, 192);

}  // namespace vu
