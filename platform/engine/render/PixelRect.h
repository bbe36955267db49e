#pragma once

#include <algorithm>

namespace g2d {

// A half-open rectangle of whole pixels in image space (origin top-left, y down).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    constexpr PixelRect intersect(const PixelRect& o) const {
        PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        if (r.isEmpty()) return PixelRect{};
        return r;
    }
    constexpr bool operator==(const PixelRect& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
};

}  // namespace g2d
