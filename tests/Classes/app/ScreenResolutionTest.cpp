/*
 * Checks, row by row, how a frame size is turned into a picture folder, content scale, design area
 * and resolution policy.
 */
#include "app/ScreenResolution.h"

#include <gtest/gtest.h>

using g2d::ResolutionPolicy;
using KRV::ScreenResolution;

namespace {

TEST(ScreenResolutionTest, FrameSizeChoosesPicturesScaleAndDesignArea) {
    struct Case {
        float width, height;
        const char* folder;
        float scale;
        float designHeight;
        ResolutionPolicy policy;
    };
    // ShowAll rows keep the frame's ratio at a width of 320, so 640 by 1136 gives 1136 * 320 / 640
    // = 568. Frames with a ratio below 1.5, such as 768 by 1024, get a fixed height of 480 and are
    // stretched. The row without width expects that same fixed area, so no infinite height may
    // come out of the division.
    const Case cases[] = {
        {320, 480, "small", 1, 480, ResolutionPolicy::ShowAll},  // ratio exactly 1.5
        {320, 568, "small", 1, 568, ResolutionPolicy::ShowAll},  // the one tall small phone
        {640, 960, "medium", 2, 480, ResolutionPolicy::ShowAll},
        {720, 1280, "medium", 2, 1280 * 320.0f / 720, ResolutionPolicy::ShowAll},
        {768, 1024, "medium", 2, 480, ResolutionPolicy::ExactFit},  // ratio 1.33: stretched
        {640, 1136, "medium", 2, 568, ResolutionPolicy::ShowAll},
        {240, 320, "small", 1, 480, ResolutionPolicy::ExactFit},
        {0, 800, "medium", 2, 480, ResolutionPolicy::ExactFit},  // a surface without width
    };
    for (const Case& c : cases) {
        const ScreenResolution chosen = ScreenResolution::forFrame(g2d::Size(c.width, c.height));
        // Names the frame size in a failure message, since the rows share the same checks.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(chosen.resourceFolder, c.folder);
        EXPECT_FLOAT_EQ(chosen.contentScale, c.scale);
        EXPECT_EQ(chosen.retina, c.scale == 2 ? 1 : 0);
        EXPECT_FLOAT_EQ(chosen.designSize.width, 320);
        EXPECT_FLOAT_EQ(chosen.designSize.height, c.designHeight);
        EXPECT_EQ(chosen.policy, c.policy);
    }
}

}  // namespace
