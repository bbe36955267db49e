#pragma once

#include "platform/engine/base/Forward.h"

namespace vu {

// Shown for `seconds`, hidden for as long, and again, until it is stopped: the blinking marks that
// ask for a tap.
g2d::Action* blinking(float seconds);

}  // namespace vu
