#pragma once

namespace g2d {
class Action;
}

namespace vu {

// Shown for `seconds`, hidden for as long, and again, until it is stopped: the blinking marks that
// ask for a tap.
g2d::Action* blinking(float seconds);

}  // namespace vu
