#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/base/Types.h"
#include "platform/engine/texture/TiledPixels.h"

namespace g2d {

// Pixels a shape samples from: premultiplied or straight RGBA8, as tiles (see TiledPixels).
struct TexelSource {
    const uint8_t* tiles = nullptr;
    const uint32_t* places = nullptr;
    int tilesWide = 0;
    int width = 0;
    int height = 0;
    bool smooth = true;  // bilinear; nearest otherwise
    // Whoever owns the pixels, so a recorded frame can be drawn after its node tree has moved on.
    std::shared_ptr<const void> owner;

    // Samples these pixels, which must outlive it unless an owner is given.
    static TexelSource of(const TiledPixels& pixels, std::shared_ptr<const void> owner = nullptr);
    bool isUsable() const { return tiles && places && width > 0 && height > 0; }
    // Pixel (x, y), which must lie in the picture.
    const uint8_t* texel(int x, int y) const { return TiledPixels::texelIn(tiles, places, tilesWide, x, y); }
};

// Texel coordinates (x right, y down, in texels) as an affine function of the shape's (s, t), and
// the box lookups are clamped to, so a picture on an atlas never picks up its neighbours.
struct TexelMapping {
    Vec2 origin;
    Vec2 perS;
    Vec2 perT;
    Rect clampBox;

    Vec2 at(float s, float t) const { return origin + perS * s + perT * t; }
    // The mapping of a part of the unit square, given as fractions of it.
    TexelMapping restrictedTo(const Rect& unitPart) const;
};

// One extra half-plane in (s, t): a*s + b*t + c >= 0, or > 0 when strict.
struct EdgeConstraint {
    float a = 0, b = 0, c = 0;
    bool strict = false;
};

// What the rasterizer fills: a parallelogram (0 <= s, t < 1) or a triangle (s, t >= 0, s + t < 1),
// placed in image pixels by pixel = origin + s * axisS + t * axisT, optionally narrowed by up to
// four half-planes. The fragment colour is the texel (when textured) times the colour, which may
// vary affinely over (s, t); the colour is already what the blend equation takes (premultiplied by
// the caller where the texture is).
struct Primitive {
    enum class Shape : uint8_t { Parallelogram, Triangle };

    Shape shape = Shape::Parallelogram;
    Vec2 origin;
    Vec2 axisS;
    Vec2 axisT;
    std::array<EdgeConstraint, 4> edges{};
    int edgeCount = 0;

    const TexelSource* texture = nullptr;
    TexelMapping texels;

    Color4F color;
    Color4F colorPerS{0, 0, 0, 0};
    Color4F colorPerT{0, 0, 0, 0};
    BlendFunc blend;

    bool addEdge(const EdgeConstraint& edge);
    bool hasVaryingColor() const;
};

}  // namespace g2d
