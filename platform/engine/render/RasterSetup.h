#pragma once

// What the rasterizer's row shaders share: a primitive's placement in pixel space, the texel
// sampler and the blend modes that get loops of their own. Internal to the renderer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/render/PixelRect.h"
#include "platform/engine/render/Primitive.h"

namespace g2d::raster {

constexpr int kMaxEdges = 9;

// v = kx * x + ky * y + k0 over pixel centres; inside when v >= 0 (v > 0 when strict).
struct PixelEdge {
    float kx = 0, ky = 0, k0 = 0;
    bool strict = false;

    bool admits(float value) const { return strict ? value > 0 : value >= 0; }
};

// The inverse placement (pixel centre to s, t) and the edges in pixel space.
struct Setup {
    float sX = 0, sY = 0, s0 = 0;
    float tX = 0, tY = 0, t0 = 0;
    std::array<PixelEdge, kMaxEdges> edges{};
    int edgeCount = 0;
    PixelRect box;
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// fmax then fmin, NaN going to lo as fmax has it, without a library call per use.
inline float clampf(float v, float lo, float hi) {
    v = v > lo ? v : lo;
    return v < hi ? v : hi;
}

// A float pixel bound clamped into the image range before it becomes an int.
inline int clampToInt(float v, int lo, int hi) {
    if (!(v > static_cast<float>(lo))) return lo;
    if (!(v < static_cast<float>(hi))) return hi;
    return static_cast<int>(v);
}

const std::array<float, 256>& byteToUnit();

inline uint8_t unitToByte(float v) {
    v = clampf(v, 0.0f, 1.0f);  // also turns NaN into 0
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

struct Sampler {
    const TexelSource* source = nullptr;
    int minX = 0, minY = 0, maxX = -1, maxY = -1;  // inclusive clamp box in texels

    static Sampler make(const TexelSource& source, const Rect& box);
    bool isEmpty() const { return maxX < minX || maxY < minY; }

    const uint8_t* texel(int x, int y) const { return source->texel(x, y); }
    // The clamped coordinate is never negative, so truncation is its floor.
    int column(float tx) const { return static_cast<int>(clampf(tx, minX, maxX)); }
    int row(float ty) const { return static_cast<int>(clampf(ty, minY, maxY)); }

    Rgba nearest(float tx, float ty) const;
    Rgba bilinear(float tx, float ty) const;
};

// The blends sprites use most get their own loops; the rest go through the general equation.
enum class BlendMode { Premultiplied, Normal, Additive, General };

inline BlendMode modeOf(const BlendFunc& blend) {
    if (blend == BlendFunc::premultiplied()) return BlendMode::Premultiplied;
    if (blend == BlendFunc::normal()) return BlendMode::Normal;
    if (blend == BlendFunc::additive()) return BlendMode::Additive;
    return BlendMode::General;
}

// Shades pixels lo..hi-1 of one image row at pixel-centre height yc.
using RowShader = void (*)(const Primitive&, const Setup&, const Sampler&, uint8_t* row, int lo, int hi,
                           float yc);

}  // namespace g2d::raster
