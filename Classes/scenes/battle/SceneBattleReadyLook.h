#pragma once

#include <string>

#include "platform/engine/base/Types.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"

namespace KRV {

// The touch priority, placements, colour and texts the pre-battle screen's sections (page, items,
// refills, wait page) draw with.
namespace BattleReadyLook {

constexpr int kTouchPriority = -128;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
using vu::kWhite;

inline std::string battleText(const std::string& key) {
    return vu::text("BATTLE", key);
}

}  // namespace BattleReadyLook

}  // namespace KRV
