#pragma once

#include <string>

#include "platform/engine/base/Forward.h"

namespace KRV {

// The ranking periods' countdowns, shared by the lobby and the ranking pages.
namespace BattleCountdown {

// One second less, borrowing from the larger units. A count that has reached zero stays there:
// the period is over and the next reply brings the new one.
void tickSecond(int& days, int& hours, int& minutes, int& seconds);

// "hh:mm:ss" and "Nd:hh:mm:ss".
std::string clockText(int hours, int minutes, int seconds);
std::string dayClockText(int days, int hours, int minutes, int seconds);

// Squeezes a node horizontally to at most the given width (its height unchanged).
void fitWidth(g2d::Node* node, float width);

}  // namespace BattleCountdown

}  // namespace KRV
