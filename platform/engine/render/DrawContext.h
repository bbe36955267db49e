#pragma once

#include <vector>

#include "platform/engine/base/Types.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/PixelRect.h"
#include "platform/engine/render/Primitive.h"
#include "platform/engine/render/Rasterizer.h"

namespace g2d {

class BandWorkers;
class GlyphCache;

// What a node draws with: the target image in frame pixels, the transform from the node's own
// space to image pixels (origin top-left, y down), the clip rectangle (a stack, each entry inside
// the one below) and the blend function. Shapes are given in the node's own space.
class DrawContext {
  public:
    DrawContext(FrameImage& target, GlyphCache& glyphs);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // The target with every queued primitive drawn.
    FrameImage& getTarget();
    int getTargetHeight() const { return target_.getHeight(); }
    GlyphCache& getGlyphCache() { return glyphs_; }

    // --- transforms ------------------------------------------------------------
    const AffineTransform& getTransform() const { return transform_; }
    void setTransform(const AffineTransform& nodeToPixels) { transform_ = nodeToPixels; }
    // The parent's space to pixels (for nodes that draw in their parent's space).
    const AffineTransform& getParentTransform() const { return parentTransform_; }
    void setParentTransform(const AffineTransform& parentToPixels) { parentTransform_ = parentToPixels; }
    // Image pixels per unit of the node's space (the square root of the area scale).
    float pixelsPerUnit() const;

    // --- clipping --------------------------------------------------------------
    // The new clip is the rectangle within the current one.
    void pushClip(const PixelRect& rect);
    void popClip();
    const PixelRect& getClip() const { return clips_.back(); }

    // --- blending --------------------------------------------------------------
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // --- drawing ---------------------------------------------------------------
    void setRasterPaths(RasterPaths paths) { paths_ = paths; }
    // With workers of more than one thread, primitives are queued and drawn in bands of rows by
    // finish() (each row still takes them in order, so the image is the same). The pixels they
    // sample must then stay valid until finish().
    void setBandWorkers(BandWorkers* workers);
    // Recording keeps every primitive for takeRecorded() instead of drawing it.
    void startRecording();
    std::vector<PreparedPrimitive> takeRecorded();
    void finish();
    // A rectangle of one colour (as the blend equation takes it).
    void fillRect(const Rect& rect, const Color4F& color);
    // A rectangle showing texels through the mapping, times the colour.
    void drawTexturedRect(const Rect& rect, const TexelSource& source, const TexelMapping& mapping,
                          const Color4F& color);
    // A shape already placed in image pixels; the context's blend function replaces its own.
    void drawPrimitive(Primitive primitive);
    // The primitive for a rectangle in the node's space (for callers that add edges or colours).
    Primitive rectPrimitive(const Rect& rect) const;
    // The same for a parallelogram: a corner and the two sides from it.
    Primitive parallelogramPrimitive(const Vec2& corner, const Vec2& sideS, const Vec2& sideT) const;
    // The same for a triangle given by three points in the node's space.
    Primitive trianglePrimitive(const Vec2& a, const Vec2& b, const Vec2& c) const;

  private:
    Vec2 toPixels(const Vec2& point) const { return transform_.apply(point); }
    Vec2 toPixelDirection(const Vec2& v) const;

    FrameImage& target_;
    GlyphCache& glyphs_;
    AffineTransform transform_;
    AffineTransform parentTransform_;
    std::vector<PixelRect> clips_;
    BlendFunc blend_;
    RasterPaths paths_ = RasterPaths::Fast;
    BandWorkers* workers_ = nullptr;
    bool recording_ = false;
    std::vector<PreparedPrimitive> queued_;
};

// Shades prepared primitives in order, in bands of rows (shared out when there are workers).
void shadePrimitives(const std::vector<PreparedPrimitive>& primitives, FrameImage& target, BandWorkers* workers);

// Vertex colours: the tint with an opacity, premultiplied or straight as the texture is.
Color4F tintColor(const Color3B& color, uint8_t opacity, bool premultiply);

}  // namespace g2d
