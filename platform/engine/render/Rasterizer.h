#pragma once

#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/PixelRect.h"
#include "platform/engine/render/Primitive.h"

namespace g2d {

// Fast: spans shaded by the quickest loop that gives the same bytes as the general one (the
// default). General: every span through the general loops, which the fast ones are checked against.
enum class RasterPaths { Fast, General };

// Fills primitives into an image, one pixel centre at a time (no edge smoothing), blending as the
// usual fixed-function pipeline does with a clamped 8-bit target. Every step is plain float
// arithmetic in a fixed order, so a frame comes out the same on every run.
class Rasterizer {
  public:
    // Primitives with a non-finite or degenerate placement draw nothing; the clip is intersected
    // with the image first.
    static void draw(const Primitive& primitive, FrameImage& target, const PixelRect& clip,
                     RasterPaths paths = RasterPaths::Fast);
};

}  // namespace g2d
