/*
 * Fills triangles and parallelograms into an 8-bit RGBA image by testing pixel centres.
 * Rasterizer::prepare inverts the primitive's two axes, which gives linear formulas from a pixel
 * to its place (s, t) on the shape, and turns the shape's sides and extra constraints into
 * half-plane edges over pixels. It also fixes the sampler and picks one row function, so per-pixel
 * code has no mode decisions left except the general blend's factors. PreparedPrimitive::shadeRows
 * then trims each row to a run of covered columns with rowRange and hands that run to the chosen
 * function. The row functions do no bounds checks of their own; they rely on the box having been
 * cut to the image during preparation.
 */
#include "platform/engine/render/Rasterizer.h"

#include "platform/engine/render/RasterSetup.h"
#include "platform/engine/render/SpanShaders.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace g2d {

namespace raster {

// The table is built on the first call and shared afterwards; initialisation of a function's
// static is thread-safe, so bands may race to be first. Byte 0 gives exactly 0 and 255 exactly 1.
const std::array<float, 256>& byteToUnit() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    return table;
}

// Turns a box in texel coordinates into inclusive first and last columns and rows. The 1e-3 slack
// stops rounding noise from letting in a neighbouring texel: a box from 4.0004 to 8.0004 gives
// columns 4 to 7, not 4 to 8. A box wholly to the right of a 16-wide source gives minX 16 and maxX
// 15, a crossed range that holds no texel.
Sampler Sampler::make(const TexelSource& source, const Rect& box) {
    Sampler s;
    s.source = &source;
    s.minX = std::max(0, clampToInt(std::floor(box.getMinX() + 1e-3f), 0, source.width));
    s.minY = std::max(0, clampToInt(std::floor(box.getMinY() + 1e-3f), 0, source.height));
    s.maxX = std::min(source.width - 1, clampToInt(std::ceil(box.getMaxX() - 1e-3f), 0, source.width) - 1);
    s.maxY = std::min(source.height - 1, clampToInt(std::ceil(box.getMaxY() - 1e-3f), 0, source.height) - 1);
    return s;
}

Rgba Sampler::nearest(float tx, float ty) const {
    const auto& unit = byteToUnit();
    const uint8_t* p = texel(column(tx), row(ty));
    return {unit[p[0]], unit[p[1]], unit[p[2]], unit[p[3]]};
}

// Texel centres lie at half coordinates, hence the shift: tx 2.5 gives column 2 with no fraction,
// tx 3.0 an even mix of columns 2 and 3. Clamping before the split keeps the four reads inside the
// box, so nothing bleeds in from beside it.
Rgba Sampler::bilinear(float tx, float ty) const {
    float fx = clampf(tx - 0.5f, minX, maxX);
    float fy = clampf(ty - 0.5f, minY, maxY);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);  // never negative: truncation is floor
    // In the last column or row the neighbour is the texel itself, since one further would be
    // outside the box.
    int x1 = std::min(x0 + 1, maxX), y1 = std::min(y0 + 1, maxY);
    float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    const uint8_t* p00 = texel(x0, y0);
    const uint8_t* p10 = texel(x1, y0);
    const uint8_t* p01 = texel(x0, y1);
    const uint8_t* p11 = texel(x1, y1);
    float c[4];
    for (int i = 0; i < 4; ++i) {
        float top = static_cast<float>(p00[i]) + (static_cast<float>(p10[i]) - p00[i]) * ax;
        float bottom = static_cast<float>(p01[i]) + (static_cast<float>(p11[i]) - p01[i]) * ax;
        // The division comes after the interpolation, in the same order as shadeBilinear in the
        // span shaders. Changing the order here would change the rounding and the two could give
        // different bytes.
        c[i] = (top + (bottom - top) * ay) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace raster

namespace {

using namespace raster;

bool finite(float v) {
    return std::isfinite(v);
}
bool finite(const Vec2& v) {
    return finite(v.x) && finite(v.y);
}

// Rewrites the condition on a*s + b*t + c as one on pixel x and y by substituting the formulas for
// s and t, so those must be set in the setup before the first call. The total of shape sides and
// extra constraints has to fit setup.edges.
void addEdge(Setup& setup, float a, float b, float c, bool strict) {
    PixelEdge& e = setup.edges[static_cast<size_t>(setup.edgeCount++)];
    e.kx = a * setup.sX + b * setup.tX;
    e.ky = a * setup.sY + b * setup.tY;
    e.k0 = a * setup.s0 + b * setup.t0 + c;
    e.strict = strict;
}

PixelRect boundsOf(const Primitive& p) {
    std::array<Vec2, 4> corners = {p.origin, p.origin + p.axisS, p.origin + p.axisT,
                                   p.origin + p.axisS + p.axisT};
    // The fourth corner belongs to the parallelogram alone; counting it for a triangle would
    // double the box for nothing.
    size_t count = p.shape == Primitive::Shape::Triangle ? 3 : 4;
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (size_t i = 1; i < count; ++i) {
        minX = std::fmin(minX, corners[i].x);
        maxX = std::fmax(maxX, corners[i].x);
        minY = std::fmin(minY, corners[i].y);
        maxY = std::fmax(maxY, corners[i].y);
    }
    // Clamping to just outside the largest image lets far-off coordinates fit an int while still
    // falling outside any real clip.
    constexpr int kLimit = FrameImage::kMaxSide + 1;
    // The far ends are exclusive and one pixel generous: x from 2.3 to 5.6 gives 2 to 7. Excess
    // columns are dropped later by rowRange.
    return PixelRect{clampToInt(std::floor(minX), -1, kLimit), clampToInt(std::floor(minY), -1, kLimit),
                     clampToInt(std::ceil(maxX) + 1, -1, kLimit),
                     clampToInt(std::ceil(maxY) + 1, -1, kLimit)};
}

// Solves pixel = origin + s * axisS + t * axisT for s and t. With origin (10, 20), axisS (4, 0)
// and axisT (0, 2), det is 8, sX 0.25 and s0 -2.5, so x = 12 lies at s = 0.5. Gives nothing for a
// shape that cannot be inverted or whose box misses the clip.
std::optional<Setup> prepare(const Primitive& p, const PixelRect& clip) {
    if (!finite(p.origin) || !finite(p.axisS) || !finite(p.axisT)) return std::nullopt;
    // The signed area of the parallelogram. Near zero the axes are parallel or vanishing and the
    // inverse has no meaning; a negative value is a mirrored shape and works as well.
    float det = p.axisS.x * p.axisT.y - p.axisS.y * p.axisT.x;
    if (!finite(det) || std::fabs(det) < 1e-9f) return std::nullopt;
    Setup setup;
    setup.sX = p.axisT.y / det;
    setup.sY = -p.axisT.x / det;
    setup.s0 = -(p.origin.x * setup.sX + p.origin.y * setup.sY);
    setup.tX = -p.axisS.y / det;
    setup.tY = p.axisS.x / det;
    setup.t0 = -(p.origin.x * setup.tX + p.origin.y * setup.tY);
    // Finite input can still overflow when divided by a tiny det, so the results are checked too.
    for (float v : {setup.sX, setup.sY, setup.s0, setup.tX, setup.tY, setup.t0})
        if (!finite(v)) return std::nullopt;
    // Near sides include their line and far sides exclude it, so shapes that share a side do not
    // both paint a centre lying on it. For quads spanning x 0.5 to 2.5 and 2.5 to 4.5, the centre
    // 2.5 has s = 1 in the first, which rejects it, and s = 0 in the second, which takes it.
    addEdge(setup, 1, 0, 0, false);  // s >= 0
    addEdge(setup, 0, 1, 0, false);  // t >= 0
    if (p.shape == Primitive::Shape::Triangle) {
        addEdge(setup, -1, -1, 1, true);  // s + t < 1
    } else {
        addEdge(setup, -1, 0, 1, true);  // s < 1
        addEdge(setup, 0, -1, 1, true);  // t < 1
    }
    // Extra constraints are given in s and t like the sides, so they move with the shape. One that
    // is not finite drops the whole primitive.
    for (int i = 0; i < p.edgeCount; ++i) {
        const EdgeConstraint& e = p.edges[static_cast<size_t>(i)];
        if (!finite(e.a) || !finite(e.b) || !finite(e.c)) return std::nullopt;
        addEdge(setup, e.a, e.b, e.c, e.strict);
    }
    setup.box = boundsOf(p).intersect(clip);
    if (setup.box.isEmpty()) return std::nullopt;
    return setup;
}

// --- blending -----------------------------------------------------------------

float factorFor(BlendFactor f, float srcChannel, float srcAlpha, float dstChannel, float dstAlpha) {
    switch (f) {
        case BlendFactor::Zero:
            return 0;
        case BlendFactor::One:
            return 1;
        case BlendFactor::SrcColor:
            return srcChannel;
        case BlendFactor::OneMinusSrcColor:
            return 1 - srcChannel;
        case BlendFactor::SrcAlpha:
            return srcAlpha;
        case BlendFactor::OneMinusSrcAlpha:
            return 1 - srcAlpha;
        case BlendFactor::DstAlpha:
            return dstAlpha;
        case BlendFactor::OneMinusDstAlpha:
            return 1 - dstAlpha;
        case BlendFactor::DstColor:
            return dstChannel;
        case BlendFactor::OneMinusDstColor:
            return 1 - dstChannel;
    }
    // Reached just for a value outside the enumeration.
    return 0;
}

// Blends one colour into four bytes, alpha by the same formula as the colours. In Normal mode a
// source alpha of 0.5 over an alpha of 1 therefore leaves 0.5 * 0.5 + 1 * 0.5 = 0.75.
template <BlendMode Mode>
void blendInto(uint8_t* pixel, const Rgba& src, const BlendFunc& blend) {
    const auto& unit = byteToUnit();
    // The old pixel is read in full before the first write, because the general mode needs the old
    // alpha for each channel.
    const float dst[4] = {unit[pixel[0]], unit[pixel[1]], unit[pixel[2]], unit[pixel[3]]};
    const float srcc[4] = {src.r, src.g, src.b, src.a};
    if constexpr (Mode == BlendMode::Premultiplied) {
        float keep = 1 - src.a;
        for (int i = 0; i < 4; ++i) pixel[i] = unitToByte(srcc[i] + dst[i] * keep);
    } else if constexpr (Mode == BlendMode::Normal) {
        float keep = 1 - src.a;
        for (int i = 0; i < 4; ++i) pixel[i] = unitToByte(srcc[i] * src.a + dst[i] * keep);
    } else if constexpr (Mode == BlendMode::Additive) {
        for (int i = 0; i < 4; ++i) pixel[i] = unitToByte(srcc[i] * src.a + dst[i]);
    } else {
        for (int i = 0; i < 4; ++i) {
            float fs = factorFor(blend.src, srcc[i], src.a, dst[i], dst[3]);
            float fd = factorFor(blend.dst, srcc[i], src.a, dst[i], dst[3]);
            pixel[i] = unitToByte(srcc[i] * fs + dst[i] * fd);
        }
    }
}

// --- spans ----------------------------------------------------------------------

bool inside(const Setup& setup, float xc, float yc) {
    for (int i = 0; i < setup.edgeCount; ++i) {
        const PixelEdge& e = setup.edges[static_cast<size_t>(i)];
        if (!e.admits(e.kx * xc + (e.ky * yc + e.k0))) return false;
    }
    return true;
}

// Conservative x range of a row from the edges' linear bounds; the ends are then tested exactly.
bool rowRange(const Setup& setup, float yc, int& lo, int& hi) {
    lo = setup.box.x0;
    hi = setup.box.x1;
    for (int i = 0; i < setup.edgeCount && lo < hi; ++i) {
        const PixelEdge& e = setup.edges[static_cast<size_t>(i)];
        float rest = e.ky * yc + e.k0;
        // Such an edge does not depend on x: it admits the whole row or none of it, and has no
        // crossing to divide for.
        if (e.kx == 0) {
            if (!e.admits(rest)) return false;
            continue;
        }
        // The column whose centre lies on the edge. For a span from 0.5 to 2.5 the left edge
        // crosses at column 0 and the right one at 2, giving 0 to 3 before the ends are tested;
        // centre 2.5 then fails the strict right edge, which leaves columns 0 and 1.
        float crossing = -rest / e.kx - 0.5f;
        if (e.kx > 0)
            lo = std::max(lo, clampToInt(std::floor(crossing), setup.box.x0, setup.box.x1));
        else
            hi = std::min(hi, clampToInt(std::ceil(crossing) + 1, setup.box.x0, setup.box.x1));
    }
    while (lo < hi && !inside(setup, static_cast<float>(lo) + 0.5f, yc)) ++lo;
    while (hi > lo && !inside(setup, static_cast<float>(hi - 1) + 0.5f, yc)) --hi;
    // Testing the ends is enough: half-planes intersect in a convex shape, so a row meets it in a
    // single run.
    return lo < hi;
}

// The colour changes linearly from its value at the origin, by colorPerS along one axis and
// colorPerT along the other.
Rgba colorAt(const Primitive& p, float s, float t) {
    return {
        p.color.r + p.colorPerS.r * s + p.colorPerT.r * t, p.color.g + p.colorPerS.g * s + p.colorPerT.g * t,
        p.color.b + p.colorPerS.b * s + p.colorPerT.b * t, p.color.a + p.colorPerS.a * s + p.colorPerT.a * t};
}

// The general row loop, compiled once per combination of flags so that its tests vanish from the
// pixel loop. The row pointer is the start of the image row, not of the run.
template <bool Textured, bool Smooth, bool Varying, BlendMode Mode>
void shadeRow(const Primitive& p, const Setup& setup, const Sampler& sampler, uint8_t* row, int lo, int hi,
              float yc) {
    // The part of s and t that depends on y is the same along the row, so it is worked out once.
    const float sRow = setup.sY * yc + setup.s0;
    const float tRow = setup.tY * yc + setup.t0;
    const Rgba flat{p.color.r, p.color.g, p.color.b, p.color.a};
    for (int x = lo; x < hi; ++x) {
        float xc = static_cast<float>(x) + 0.5f;
        // Computed from x instead of stepped from the previous pixel, so rounding errors do not
        // pile up and the result does not depend on where the run begins.
        float s = setup.sX * xc + sRow;
        float t = setup.tX * xc + tRow;
        Rgba c = Varying ? colorAt(p, s, t) : flat;
        if constexpr (Textured) {
            Vec2 tc = p.texels.at(s, t);
            Rgba texel = Smooth ? sampler.bilinear(tc.x, tc.y) : sampler.nearest(tc.x, tc.y);
            c = {texel.r * c.r, texel.g * c.g, texel.b * c.b, texel.a * c.a};
        }
        blendInto<Mode>(row + static_cast<size_t>(x) * 4, c, p.blend);
    }
}

// An opaque flat colour that replaces what is under it is a plain fill.
void fillRow(const Primitive& p, const Setup&, const Sampler&, uint8_t* row, int lo, int hi, float) {
    // The bytes are the same along the run, so they are converted once; the unnamed parameters are
    // there to fit RowShader.
    const uint8_t value[4] = {unitToByte(p.color.r), unitToByte(p.color.g), unitToByte(p.color.b),
                              unitToByte(p.color.a)};
    for (int x = lo; x < hi; ++x) std::memcpy(row + static_cast<size_t>(x) * 4, value, 4);
}

// Turns the run-time flags into one of six instantiations. Without a texture, smooth makes no
// difference.
template <BlendMode Mode>
RowShader pickShaderFor(bool textured, bool smooth, bool varying) {
    if (!textured) return varying ? shadeRow<false, false, true, Mode> : shadeRow<false, false, false, Mode>;
    if (smooth) return varying ? shadeRow<true, true, true, Mode> : shadeRow<true, true, false, Mode>;
    return varying ? shadeRow<true, false, true, Mode> : shadeRow<true, false, false, Mode>;
}

RowShader pickShader(const Primitive& p, bool textured, bool smooth, bool varying) {
    BlendMode mode = modeOf(p.blend);
    bool replaces = mode == BlendMode::Premultiplied || mode == BlendMode::Normal;
    // With alpha 1 both replacing modes weight the old pixel by 0 and the source by 1, so reading
    // and blending can be skipped. Additive keeps the old pixel and cannot take this path.
    if (!textured && !varying && replaces && p.color.a >= 1) return fillRow;
    switch (mode) {
        case BlendMode::Premultiplied:
            return pickShaderFor<BlendMode::Premultiplied>(textured, smooth, varying);
        case BlendMode::Normal:
            return pickShaderFor<BlendMode::Normal>(textured, smooth, varying);
        case BlendMode::Additive:
            return pickShaderFor<BlendMode::Additive>(textured, smooth, varying);
        case BlendMode::General:
            break;
    }
    return pickShaderFor<BlendMode::General>(textured, smooth, varying);
}

}  // namespace

std::optional<PreparedPrimitive> Rasterizer::prepare(const Primitive& primitive, int width, int height,
                                                     const PixelRect& clip, RasterPaths paths) {
    // Cutting the clip to the image here is what keeps later row and column indices within it.
    PixelRect area = clip.intersect(PixelRect{0, 0, width, height});
    if (area.isEmpty()) return std::nullopt;
    // Qualified because the member function of the same name hides the free one.
    std::optional<Setup> setup = g2d::prepare(primitive, area);
    if (!setup) return std::nullopt;
    PreparedPrimitive prepared;
    prepared.primitive_ = primitive;
    prepared.setup_ = *setup;
    bool textured = primitive.texture != nullptr;
    if (textured) {
        if (!primitive.texture->isUsable() || !finite(primitive.texels.origin) ||
            !finite(primitive.texels.perS) || !finite(primitive.texels.perT))
            return std::nullopt;
        prepared.texels_ = *primitive.texture;
        // The sampler points at the copy inside this local object; shadeRows points it again, as
        // the object may have moved by then.
        prepared.sampler_ = Sampler::make(prepared.texels_, primitive.texels.clampBox);
        if (prepared.sampler_.isEmpty()) return std::nullopt;
    }
    // The copy of the texel source is what is sampled; the caller's may be gone by then.
    prepared.primitive_.texture = nullptr;
    // Read from the caller's primitive, since the pointer in the prepared copy has just been
    // cleared.
    const bool smooth = textured && primitive.texture->smooth;
    const bool varying = primitive.hasVaryingColor();
    prepared.shade_ = paths == RasterPaths::General
                          ? nullptr
                          : pickSpanShader(primitive, textured, smooth, varying, paths == RasterPaths::Fast);
    // pickSpanShader gives null for varying colours, general blends and opaque flat fills; those,
    // and the General setting, use the loops above.
    if (!prepared.shade_) prepared.shade_ = pickShader(primitive, textured, smooth, varying);
    return prepared;
}

void Rasterizer::draw(const Primitive& primitive, FrameImage& target, const PixelRect& clip,
                      RasterPaths paths) {
    std::optional<PreparedPrimitive> prepared =
        prepare(primitive, target.getWidth(), target.getHeight(), clip, paths);
    if (prepared) prepared->shadeRows(target, prepared->firstRow(), prepared->endRow());
}

// Works on the overlap of the asked rows and the primitive's own: with a box of rows 10 to 80, a
// band of 0 to 64 shades 10 to 63. A band that misses the box shades nothing.
void PreparedPrimitive::shadeRows(FrameImage& target, int fromRow, int toRow) const {
    // A local copy is pointed at this object's own texel description, because the stored pointer
    // may still refer to the object that prepare filled before it was copied or moved.
    Sampler sampler = sampler_;
    sampler.source = &texels_;
    const int first = std::max(fromRow, setup_.box.y0);
    const int end = std::min(toRow, setup_.box.y1);
    for (int y = first; y < end; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        int lo = 0, hi = 0;
        if (!rowRange(setup_, yc, lo, hi)) continue;
        shade_(primitive_, setup_, sampler, target.row(y), lo, hi, yc);
    }
}

}  // namespace g2d
