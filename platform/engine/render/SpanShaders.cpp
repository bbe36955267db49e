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
using Indices = uint32_t __attribute__((vector_size(16)));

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
    const uint8_t* rgba;
    size_t width;
    float minX, minY, maxX, maxY;
    int lastColumn, lastRow;

    explicit TexelView(const Sampler& s)
        : rgba(s.source->rgba),
          width(static_cast<size_t>(s.source->width)),
          minX(static_cast<float>(s.minX)),
          minY(static_cast<float>(s.minY)),
          maxX(static_cast<float>(s.maxX)),
          maxY(static_cast<float>(s.maxY)),
          lastColumn(s.maxX),
          lastRow(s.maxY) {}

    const uint8_t* texel(int x, int y) const { return rgba + (static_cast<size_t>(y) * width + x) * 4; }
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
    const uint8_t* p00 = sampler.texel(x0, y0);
    const uint8_t* p10 = sampler.texel(x1, y0);
    const uint8_t* p01 = sampler.texel(x0, y1);
    const uint8_t* p11 = sampler.texel(x1, y1);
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

// --- four pixels at once -------------------------------------------------------------
// The same steps again with one lane per pixel: a row's next four pixels are placed, sampled and
// blended together, each lane doing exactly what shadeBilinear and blendPixel do for its pixel.
// Texels are split into channels from their words, so this needs the little-endian byte order.

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kFourAtOnce = true;
#else
constexpr bool kFourAtOnce = false;
#endif

// Where a row's pixel centres land on the texture: s, t and then texel coordinates, as in the
// pixel loop.
struct RowPlace {
    float sX, sRow, tX, tRow;
    TexelMapping mapping;
};

Lanes clampLanes(Lanes v, float lo, float hi) {
    const Lanes low = {lo, lo, lo, lo};
    const Lanes high = {hi, hi, hi, hi};
    v = choose(v > low, v, low);
    return choose(v < high, v, high);
}

Words smallerOf(Words a, int b) {
    const Words limit = {b, b, b, b};
    const Words below = a < limit;
    return (a & below) | (limit & ~below);
}

// The four taps of every lane: the first texel's index, then steps right and down (zero where the
// clamp box ends), so each lane costs one multiply for the four.
struct Taps {
    Words w00{}, w10{}, w01{}, w11{};

    Taps(const TexelView& view, Words x0, Words y0, Words x1, Words y1) {
        // Never negative: unsigned lanes widen to addresses for free.
        const auto width = static_cast<uint32_t>(view.width);
        const Indices first = reinterpret_cast<Indices>(y0) * width + reinterpret_cast<Indices>(x0);
        const Indices right = reinterpret_cast<Indices>(x1 - x0);
        const Indices down = reinterpret_cast<Indices>(y1 - y0) * width;
        for (int i = 0; i < 4; ++i) {
            const uint8_t* p00 = view.rgba + static_cast<size_t>(first[i]) * 4;
            const uint8_t* p01 = p00 + static_cast<size_t>(down[i]) * 4;
            w00[i] = wordAt(p00);
            w10[i] = wordAt(p00 + static_cast<size_t>(right[i]) * 4);
            w01[i] = wordAt(p01);
            w11[i] = wordAt(p01 + static_cast<size_t>(right[i]) * 4);
        }
    }

    static int32_t wordAt(const uint8_t* texel) {
        int32_t word;
        std::memcpy(&word, texel, 4);
        return word;
    }
};

Lanes channelLanes(Words words, int channel) {
    return __builtin_convertvector((words >> (8 * channel)) & 0xff, Lanes);
}

// unitToByte on every lane.
Words unitBytes(Lanes value) {
    const Lanes zero = {0, 0, 0, 0};
    const Lanes one = {1, 1, 1, 1};
    value = choose(value > zero, value, zero);  // NaN goes to 0
    value = choose(value < one, value, one);
    return __builtin_convertvector(value * 255.0f + 0.5f, Words);
}

template <BlendMode Mode>
bool allClear(Words anyBits) {
    const int32_t bits = anyBits[0] | anyBits[1] | anyBits[2] | anyBits[3];
    return Mode == BlendMode::Premultiplied ? bits == 0 : (static_cast<uint32_t>(bits) >> 24) == 0;
}

template <BlendMode Mode>
void shadeBilinearFour(uint8_t* pixels, int x, const RowPlace& place, const TexelView& view,
                       const Tint& tint) {
    const Words columns = {x, x + 1, x + 2, x + 3};
    const Lanes xc = __builtin_convertvector(columns, Lanes) + 0.5f;
    const Lanes s = place.sX * xc + place.sRow;
    const Lanes t = place.tX * xc + place.tRow;
    const TexelMapping& m = place.mapping;
    const Lanes fx = clampLanes((m.origin.x + m.perS.x * s) + m.perT.x * t - 0.5f, view.minX, view.maxX);
    const Lanes fy = clampLanes((m.origin.y + m.perS.y * s) + m.perT.y * t - 0.5f, view.minY, view.maxY);
    const Words x0 = __builtin_convertvector(fx, Words), y0 = __builtin_convertvector(fy, Words);
    const Lanes ax = fx - __builtin_convertvector(x0, Lanes), ay = fy - __builtin_convertvector(y0, Lanes);
    const Words x1 = smallerOf(x0 + 1, view.lastColumn), y1 = smallerOf(y0 + 1, view.lastRow);
    const Taps taps(view, x0, y0, x1, y1);
    const Words w00 = taps.w00, w10 = taps.w10, w01 = taps.w01, w11 = taps.w11;
    if (tint.finite && allClear<Mode>(w00 | w10 | w01 | w11)) return;
    // Alpha first, as every channel's blend needs it; then each channel is sampled and blended at
    // once, which keeps few values live.
    const auto sample = [&](int c) {
        const Lanes q00 = channelLanes(w00, c), q10 = channelLanes(w10, c);
        const Lanes q01 = channelLanes(w01, c), q11 = channelLanes(w11, c);
        const Lanes top = q00 + (q10 - q00) * ax;
        const Lanes bottom = q01 + (q11 - q01) * ax;
        return (top + (bottom - top) * ay) / 255.0f * tint.lanes[c];
    };
    Words below;
    std::memcpy(&below, pixels, sizeof below);
    const Lanes alpha = sample(3);
    const Lanes keep = 1.0f - alpha;
    const auto blend = [&](Lanes src, int c) {
        const Lanes dst = channelLanes(below, c) / 255.0f;
        if constexpr (Mode == BlendMode::Premultiplied)
            return unitBytes(src + dst * keep) << (8 * c);
        else if constexpr (Mode == BlendMode::Normal)
            return unitBytes(src * alpha + dst * keep) << (8 * c);
        else
            return unitBytes(src * alpha + dst) << (8 * c);
    };
    Words out = blend(alpha, 3);
    for (int c = 0; c < 3; ++c) out |= blend(sample(c), c);
    std::memcpy(pixels, &out, sizeof out);
}

template <bool Smooth, BlendMode Mode>
void shadeTexturedSpan(const Primitive& p, const Setup& setup, const Sampler& sampler, uint8_t* row, int lo,
                       int hi, float yc) {
    const float sRow = setup.sY * yc + setup.s0;
    const float tRow = setup.tY * yc + setup.t0;
    const float sX = setup.sX, tX = setup.tX;
    const TexelMapping mapping = p.texels;
    const TexelView texels(sampler);
    const Tint tint(p.color);
    int x = lo;
    if constexpr (Smooth && kFourAtOnce) {
        const RowPlace place{sX, sRow, tX, tRow, mapping};
        for (; x + 4 <= hi; x += 4)
            shadeBilinearFour<Mode>(row + static_cast<size_t>(x) * 4, x, place, texels, tint);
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
RowShader spanShaderFor(bool textured, bool smooth) {
    if (!textured) return shadeFlatSpan<Mode>;
    return smooth ? shadeTexturedSpan<true, Mode> : shadeTexturedSpan<false, Mode>;
}

}  // namespace

RowShader pickSpanShader(const Primitive& primitive, bool textured, bool smooth, bool varying) {
    if (varying) return nullptr;
    const BlendMode mode = modeOf(primitive.blend);
    const bool replaces = mode == BlendMode::Premultiplied || mode == BlendMode::Normal;
    if (!textured && replaces && primitive.color.a >= 1) return nullptr;  // a plain fill already
    switch (mode) {
        case BlendMode::Premultiplied:
            return spanShaderFor<BlendMode::Premultiplied>(textured, smooth);
        case BlendMode::Normal:
            return spanShaderFor<BlendMode::Normal>(textured, smooth);
        case BlendMode::Additive:
            return spanShaderFor<BlendMode::Additive>(textured, smooth);
        case BlendMode::General:
            break;
    }
    return nullptr;
}

}  // namespace g2d::raster
