#pragma once

#include <string>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Types.h"

namespace KRV {

// The picture set and screen geometry chosen for a drawing surface at start-up.
struct ScreenResolution {
    static constexpr float kDesignWidth = 320;
    static constexpr float kDesignHeight = 480;
    static constexpr float kTallRatio = 1.5f;
    static constexpr float kSmallMaxHeight = 480;
    // A phone of this height still takes the small pictures.
    static constexpr float kSmallExtraHeight = 568;

    std::string resourceFolder;  // "small" or "medium"
    float contentScale = 1;
    int retina = 0;
    g2d::Size designSize;
    g2d::ResolutionPolicy policy = g2d::ResolutionPolicy::ExactFit;

    // frame is the surface in pixels.
    static ScreenResolution forFrame(const g2d::Size& frame);
};

}  // namespace KRV
