#include "platform/engine/render/SpanShaders.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace g2d::raster {

namespace {

// Four float lanes, one per channel (r, g, b, a), and their comparison masks. Each lane operation
// is the IEEE single-precision operation the scalar code does for that channel.
using Lanes = float __attribute__((vector_size(16)));
using Words = int32_t __attribute__((vector_size(16)));

Lanes lanesOf(const uint8_t* texel) {
#if defined(__SSE2__)
    int32_t word;
    std::memcpy(&word, texel, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
    return reinterpret_cast<Lanes>(_mm_cvtepi32_ps(wide));
#else
    const Words channels = {texel[0], texel[1], texel[2], texel[3]};
    return __builtin_convertvector(channels, Lanes);
#endif
}

Lanes unitLanesOf(const uint8_t* texel) {
    return lanesOf(texel) / 255.0f;
}

Lanes choose(Words mask, Lanes yes, Lanes no) {
    return reinterpret_cast<Lanes>((reinterpret_cast<Words>(yes) & mask) |
                                   (reinterpret_cast<Words>(no) & ~mask));
}

// unitToByte on every channel.
void storeUnit(uint8_t* pixel, Lanes value) {
    const Lanes zero = {0, 0, 0, 0};
    const Lanes one = {1, 1, 1, 1};
    value = choose(value > zero, value, zero);  // NaN goes to 0
    value = choose(value < one, value, one);
    const Words bytes = __builtin_convertvector(value * 255.0f + 0.5f, Words);  // truncates, as a cast does
#if defined(__SSE2__)
    // Every lane is 0..255 here, so the saturating packs keep the values.
    const __m128i words = reinterpret_cast<__m128i>(bytes);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
    const int32_t word = _mm_cvtsi128_si32(packed);
    std::memcpy(pixel, &word, 4);
#else
    for (int i = 0; i < 4; ++i) pixel[i] = static_cast<uint8_t>(bytes[i]);
#endif
}

template <BlendMode Mode>
void blendPixel(uint8_t* pixel, Lanes src) {
    const Lanes dst = unitLanesOf(pixel);
    const float alpha = src[3];
    const float keep = 1 - alpha;
    if constexpr (Mode == BlendMode::Premultiplied)
        storeUnit(pixel, src + dst * keep);
    else if constexpr (Mode == BlendMode::Normal)
        storeUnit(pixel, src * alpha + dst * keep);
    else
        storeUnit(pixel, src * alpha + dst);
}

// Under these blends a texel with no alpha (premultiplied: no bytes at all) leaves the pixel as it
// is, provided the tint is finite: its contribution is then exactly zero.
template <BlendMode Mode>
bool isClear(uint32_t alphaBits, uint32_t allBits) {
    return Mode == BlendMode::Premultiplied ? allBits == 0 : alphaBits == 0;
}

uint32_t wordOf(const uint8_t* texel) {
    uint32_t word;
    std::memcpy(&word, texel, 4);
    return word;
}

// What a span needs of its primitive's colour, worked out once.
struct Tint {
    Lanes lanes;
    bool finite;  // a clear texel then contributes exactly nothing
    bool white;   // an opaque texel then is its own result under a replacing blend

    explicit Tint(const Color4F& c)
        : lanes{c.r, c.g, c.b, c.a},
          finite(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a)),
          white(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) {}
};

// The sampler's fields as plain values: the loops store pixels through byte pointers, which may
// alias anything, so fields read through a reference would be loaded again after every store.
struct TexelView {
    const uint8_t* tiles;
    const uint32_t* places;
    int tilesWide;
    float minX, minY, maxX, maxY;
    int lastColumn, lastRow;

    explicit TexelView(const Sampler& s)
        : tiles(s.source->tiles),
          places(s.source->places),
          tilesWide(s.source->tilesWide),
          minX(static_cast<float>(s.minX)),
          minY(static_cast<float>(s.minY)),
          maxX(static_cast<float>(s.maxX)),
          maxY(static_cast<float>(s.maxY)),
          lastColumn(s.maxX),
          lastRow(s.maxY) {}

    const uint8_t* texel(int x, int y) const { return TiledPixels::texelIn(tiles, places, tilesWide, x, y); }
    // The first texel of the tile at a place (never negative).
    const uint8_t* tileAt(int32_t place) const {
        return tiles + static_cast<size_t>(places[static_cast<uint32_t>(place)]) * TiledPixels::kTileBytes;
    }
    void square(int x0, int y0, int x1, int y1, const uint8_t* (&texels)[4]) const {
        TiledPixels::squareIn(tiles, places, tilesWide, x0, y0, x1, y1, texels);
    }
    // Clamped into the box, never negative: truncation is the floor.
    int column(float tx) const { return static_cast<int>(clampf(tx, minX, maxX)); }
    int row(float ty) const { return static_cast<int>(clampf(ty, minY, maxY)); }
};

// One texel shows in the pixel, uninterpolated.
template <BlendMode Mode>
void shadeSingleTexel(uint8_t* pixel, const uint8_t* texel, const Tint& tint) {
    if (tint.finite && isClear<Mode>(texel[3], wordOf(texel))) return;
    constexpr bool replaces = Mode == BlendMode::Premultiplied || Mode == BlendMode::Normal;
    if (replaces && tint.white && texel[3] == 255) {
        std::memcpy(pixel, texel, 4);
        return;
    }
    blendPixel<Mode>(pixel, unitLanesOf(texel) * tint.lanes);
}

template <BlendMode Mode>
void shadeNearest(uint8_t* pixel, const TexelView& sampler, const Vec2& tc, const Tint& tint) {
    shadeSingleTexel<Mode>(pixel, sampler.texel(sampler.column(tc.x), sampler.row(tc.y)), tint);
}

// Sampler::bilinear, four channels at once. With no fraction, or four equal texels, the
// interpolation gives the first texel exactly, so it is skipped.
template <BlendMode Mode>
void shadeBilinear(uint8_t* pixel, const TexelView& sampler, const Vec2& tc, const Tint& tint) {
    const float fx = clampf(tc.x - 0.5f, sampler.minX, sampler.maxX);
    const float fy = clampf(tc.y - 0.5f, sampler.minY, sampler.maxY);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, sampler.lastColumn), y1 = std::min(y0 + 1, sampler.lastRow);
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    const uint8_t* square[4];
    sampler.square(x0, y0, x1, y1, square);
    const uint8_t *p00 = square[0], *p10 = square[1], *p01 = square[2], *p11 = square[3];
    const uint32_t w00 = wordOf(p00), w10 = wordOf(p10), w01 = wordOf(p01), w11 = wordOf(p11);
    if ((ax == 0 && ay == 0) || (w00 == w10 && w00 == w01 && w00 == w11)) {
        shadeSingleTexel<Mode>(pixel, p00, tint);
        return;
    }
    if (tint.finite && isClear<Mode>(p00[3] | p10[3] | p01[3] | p11[3], w00 | w10 | w01 | w11)) return;
    const Lanes q00 = lanesOf(p00), q10 = lanesOf(p10), q01 = lanesOf(p01), q11 = lanesOf(p11);
    const Lanes top = q00 + (q10 - q00) * ax;
    const Lanes bottom = q01 + (q11 - q01) * ax;
    blendPixel<Mode>(pixel, (top + (bottom - top) * ay) / 255.0f * tint.lanes);
}

// --- several pixels at once -----------------------------------------------------------
// The same steps again with one lane per pixel: a row's next pixels are placed, sampled and
// blended together, each lane doing exactly what shadeBilinear and blendPixel do for its pixel.
// Texels are split into channels from their words, so this needs the little-endian byte order.

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLanesFit = true;
#else
constexpr bool kLanesFit = false;
#endif

// Where a row's pixel centres land on the texture: s, t and then texel coordinates, as in the
// pixel loop.
struct RowPlace {
    float sX, sRow, tX, tRow;
    TexelMapping mapping;
};

// The lane loops, once four lanes wide for every processor and once eight wide for those with
// AVX2 (chosen when the program runs). Neither width uses fused multiply-adds, so both round
// every step as the pixel loop does.
namespace lanes4 {
#define KRV_SPAN_LANES 4
#include "platform/engine/render/SpanLanes.inc"
#undef KRV_SPAN_LANES
}  // namespace lanes4

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KRV_WIDE_LANES 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lanes8 {
#define KRV_SPAN_LANES 8
#include "platform/engine/render/SpanLanes.inc"
#undef KRV_SPAN_LANES
}  // namespace lanes8
#pragma GCC pop_options
#endif

bool wideLanesAvailable() {
#if defined(KRV_WIDE_LANES)
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
#else
    return false;
#endif
}

template <bool Smooth, BlendMode Mode, bool Wide>
void shadeTexturedSpan(const Primitive& p, const Setup& setup, const Sampler& sampler, uint8_t* row, int lo,
                       int hi, float yc) {
    const float sRow = setup.sY * yc + setup.s0;
    const float tRow = setup.tY * yc + setup.t0;
    const float sX = setup.sX, tX = setup.tX;
    const TexelMapping mapping = p.texels;
    const TexelView texels(sampler);
    const Tint tint(p.color);
    int x = lo;
    if constexpr (Smooth && kLanesFit) {
        const RowPlace place{sX, sRow, tX, tRow, mapping};
#if defined(KRV_WIDE_LANES)
        if constexpr (Wide) x = lanes8::shadeBilinearRun<Mode>(row, x, hi, place, texels, tint);
#endif
        x = lanes4::shadeBilinearRun<Mode>(row, x, hi, place, texels, tint);
    }
    for (; x < hi; ++x) {
        const float xc = static_cast<float>(x) + 0.5f;
        const Vec2 tc = mapping.at(sX * xc + sRow, tX * xc + tRow);
        uint8_t* pixel = row + static_cast<size_t>(x) * 4;
        if constexpr (Smooth)
            shadeBilinear<Mode>(pixel, texels, tc, tint);
        else
            shadeNearest<Mode>(pixel, texels, tc, tint);
    }
}

template <BlendMode Mode>
void shadeFlatSpan(const Primitive& p, const Setup&, const Sampler&, uint8_t* row, int lo, int hi, float) {
    const Lanes color = {p.color.r, p.color.g, p.color.b, p.color.a};
    for (int x = lo; x < hi; ++x) blendPixel<Mode>(row + static_cast<size_t>(x) * 4, color);
}

template <BlendMode Mode>
RowShader spanShaderFor(bool textured, bool smooth, bool wide) {
    if (!textured) return shadeFlatSpan<Mode>;
    if (!smooth) return shadeTexturedSpan<false, Mode, false>;
    return wide ? shadeTexturedSpan<true, Mode, true> : shadeTexturedSpan<true, Mode, false>;
}

}  // namespace

RowShader pickSpanShader(const Primitive& primitive, bool textured, bool smooth, bool varying, bool wide) {
    if (varying) return nullptr;
    wide = wide && wideLanesAvailable();
    const BlendMode mode = modeOf(primitive.blend);
    const bool replaces = mode == BlendMode::Premultiplied || mode == BlendMode::Normal;
    if (!textured && replaces && primitive.color.a >= 1) return nullptr;  // a plain fill already
    switch (mode) {
        case BlendMode::Premultiplied:
            return spanShaderFor<BlendMode::Premultiplied>(textured, smooth, wide);
        case BlendMode::Normal:
            return spanShaderFor<BlendMode::Normal>(textured, smooth, wide);
        case BlendMode::Additive:
            return spanShaderFor<BlendMode::Additive>(textured, smooth, wide);
        case BlendMode::General:
            break;
    }
    return nullptr;
}

}  // namespace g2d::raster
