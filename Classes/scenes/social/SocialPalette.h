#pragma once

#include "platform/engine/base/Types.h"

namespace KRV {

// The colours the social screens and the ranking boards write in.
namespace SocialPalette {

// A strip's tab of the page shown, and the other tabs (and plain titles).
inline constexpr g2d::Color3B kLitCaption(199, 226, 241);
inline constexpr g2d::Color3B kDimCaption(198, 175, 163);
inline constexpr g2d::Color3B kWhite(255, 255, 255);
inline constexpr g2d::Color3B kBlack(0, 0, 0);
// Counts, marks and notices.
inline constexpr g2d::Color3B kYellow(255, 255, 0);
// A player's nick.
inline constexpr g2d::Color3B kNickOrange(255, 174, 32);
// Topic titles.
inline constexpr g2d::Color3B kTopicGold(227, 203, 131);

}  // namespace SocialPalette
}  // namespace KRV
