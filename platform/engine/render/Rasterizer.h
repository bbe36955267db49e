#pragma once

#include <optional>

#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/PixelRect.h"
#include "platform/engine/render/Primitive.h"
#include "platform/engine/render/RasterSetup.h"

namespace g2d {

// Fast: spans shaded by the quickest loop that gives the same bytes as the general one (the
// default). Narrow: the same without the wider lanes some processors have. General: every span
// through the general loops, which the others are checked against.
enum class RasterPaths { Fast, Narrow, General };

// Fills primitives into an image, one pixel centre at a time (no edge smoothing), blending as the
// usual fixed-function pipeline does with a clamped 8-bit target. Every step is plain float
// arithmetic in a fixed order, so a frame comes out the same on every run.
class Rasterizer;

// A primitive made ready to shade: its placement in pixels, its sampler (with a copy of the texel
// source's description, not of the pixels, which must outlive it) and its row loop. Rows are shaded
// independently, so any split of them into bands gives the same image.
class PreparedPrimitive {
  public:
    // The rows it may touch: [firstRow, endRow).
    int firstRow() const { return setup_.box.y0; }
    int endRow() const { return setup_.box.y1; }
    // Shades its rows within [fromRow, toRow).
    void shadeRows(FrameImage& target, int fromRow, int toRow) const;
    // True when it samples pixels it does not share in owning (they may go before it is drawn).
    bool samplesUnownedPixels() const { return texels_.tiles && !texels_.owner; }

  private:
    friend class Rasterizer;

    Primitive primitive_;
    TexelSource texels_;
    raster::Setup setup_;
    raster::Sampler sampler_;
    raster::RowShader shade_ = nullptr;
};

class Rasterizer {
  public:
    // Nothing where the primitive draws nothing within the clip on a target of this size.
    static std::optional<PreparedPrimitive> prepare(const Primitive& primitive, int width, int height,
                                                    const PixelRect& clip, RasterPaths paths);
    // Primitives with a non-finite or degenerate placement draw nothing; the clip is intersected
    // with the image first.
    static void draw(const Primitive& primitive, FrameImage& target, const PixelRect& clip,
                     RasterPaths paths = RasterPaths::Fast);
};

}  // namespace g2d
