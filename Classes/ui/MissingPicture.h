#pragma once

#include "platform/engine/base/Forward.h"

namespace vu {

// What the screens show where a picture is missing: a small magenta-and-black check centred on the
// sprite's point, which no picture of the game looks like. The sprite keeps a zero size, so a layout
// built around the missing picture does not move, and it takes whatever a real sprite would take.
g2d::Sprite* createMissingPicture();

}  // namespace vu
