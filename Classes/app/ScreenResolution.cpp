/*
 * Picks the picture set from the surface's height alone and the design area from its proportions.
 */
#include "app/ScreenResolution.h"

namespace KRV {

ScreenResolution ScreenResolution::forFrame(const g2d::Size& frame) {
    ScreenResolution chosen;
    const bool small = frame.height <= kSmallMaxHeight || frame.height == kSmallExtraHeight;
    chosen.resourceFolder = small ? "small" : "medium";
    chosen.contentScale = small ? 1.0f : 2.0f;
    chosen.retina = small ? 0 : 1;
    // A surface without width has no proportions; it gets the standard design area.
    const bool tall = frame.width > 0 && frame.height / frame.width >= kTallRatio;
    if (tall) {
        // The width stays 320 and the height follows the surface: 640x1136 has a ratio of 1.775
        // and gets 320x568, while 768x1024 (1.33) is fitted to 320x480.
        chosen.designSize = g2d::Size(kDesignWidth, frame.height * kDesignWidth / frame.width);
        chosen.policy = g2d::ResolutionPolicy::ShowAll;
    } else {
        chosen.designSize = g2d::Size(kDesignWidth, kDesignHeight);
        chosen.policy = g2d::ResolutionPolicy::ExactFit;
    }
    return chosen;
}

}  // namespace KRV
