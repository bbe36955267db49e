#pragma once

#include "platform/engine/base/Types.h"
#include "ui/VuColours.h"

namespace KRV {

// The colours the social screens and the ranking boards write in.
namespace SocialPalette {

// A strip's tab of the page shown, and the other tabs (and plain titles).
inline constexpr g2d::Color3B kLitCaption(199, 226, 241);
inline constexpr g2d::Color3B kDimCaption(198, 175, 163);
using vu::kBlack;
using vu::kWhite;
// Counts, marks and notices.
using vu::kYellow;
// A player's nick.
inline constexpr g2d::Color3B kNickOrange(255, 174, 32);
// Topic titles.
inline constexpr g2d::Color3B kTopicGold(227, 203, 131);

}  // namespace SocialPalette
}  // namespace KRV
