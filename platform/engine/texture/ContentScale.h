#pragma once

namespace g2d {

// The director's content scale factor (pixels per point), never below a tiny positive value so
// that sizes can be divided by it.
float contentScaleFactor();

}  // namespace g2d
