// TrueType labels: glyphs rasterised at the size the label covers on the frame.
#include <algorithm>
#include <cmath>

#include "platform/engine/label/FontFace.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/render/BuiltinDrawers.h"
#include "platform/engine/render/DrawContext.h"
#include "platform/engine/render/GlyphCache.h"

namespace g2d {

namespace {

// Upright, unmirrored and equally scaled on both axes: glyph pixels can then land on whole frame
// pixels unfiltered, which keeps small text crisp.
bool isUprightUniform(const AffineTransform& t) {
    // A relative tolerance absorbs float error: a = 2 with d = -2.0001 passes, since 0.0001 is
    // below 0.0002. d is negative because node y runs up while frame y runs down.
    return t.b == 0 && t.c == 0 && t.a > 0 && t.d < 0 && std::fabs(t.a + t.d) <= 1e-4f * t.a;
}

int pixelSizeFor(float pointSize, float pixelsPerUnit) {
    float size = std::round(pointSize * pixelsPerUnit);
    if (!(size >= GlyphCache::kMinPixelSize)) return GlyphCache::kMinPixelSize;  // also NaN
    // The upper clamp comes before the cast, because converting a float beyond int's range is
    // undefined.
    return static_cast<int>(std::min(size, static_cast<float>(GlyphCache::kMaxPixelSize)));
}

// Halves go up for both signs: -2.5 becomes -2 and 2.5 becomes 3, so rounding does not change
// direction at the frame's edge.
float roundedPixel(float v) {
    return std::isfinite(v) ? std::floor(v + 0.5f) : v;
}

void drawSnappedGlyph(const GlyphCache::Glyph& glyph, const Vec2& pen, DrawContext& context,
                      const Color4F& tint) {
    Vec2 penPixel = context.getTransform().apply(pen);
    TexelSource source = glyph.source;
    // Only this copy is switched to unfiltered sampling; the cached glyph keeps its own setting
    // for scaled drawing.
    source.smooth = false;
    Primitive p;
    // Frame y grows downwards, so the bitmap's first row lies glyph.top pixels above the rounded
    // pen: pen y 100.4 and top 12 give 88.
    p.origin = Vec2(roundedPixel(penPixel.x) + static_cast<float>(glyph.left),
                    roundedPixel(penPixel.y) - static_cast<float>(glyph.top));
    p.axisS = Vec2(static_cast<float>(glyph.width), 0);
    p.axisT = Vec2(0, static_cast<float>(glyph.rows));
    p.texture = &source;
    p.texels.perS = p.axisS;
    p.texels.perT = p.axisT;
    p.texels.clampBox = Rect(0, 0, p.axisS.x, p.axisT.y);
    p.color = tint;
    context.drawPrimitive(p);
}

void drawScaledGlyph(const GlyphCache::Glyph& glyph, const Vec2& pen, float unitsPerPixel,
                     DrawContext& context, const Color4F& tint) {
    float w = static_cast<float>(glyph.width), h = static_cast<float>(glyph.rows);
    // The quad starts at its bottom edge in y-up units: top 12 and rows 15 put it 3 bitmap pixels
    // below the pen.
    Rect quad(pen.x + static_cast<float>(glyph.left) * unitsPerPixel,
              pen.y + static_cast<float>(glyph.top - glyph.rows) * unitsPerPixel, w * unitsPerPixel,
              h * unitsPerPixel);
    TexelMapping mapping;
    mapping.origin = Vec2(0, h);  // the quad's bottom edge is the bitmap's last row
    mapping.perS = Vec2(w, 0);
    mapping.perT = Vec2(0, -h);
    mapping.clampBox = Rect(0, 0, w, h);
    context.drawTexturedRect(quad, glyph.source, mapping, tint);
}

}  // namespace

void drawLabel(LabelTTF& label, DrawContext& context) {
    const FontFace* layoutFace = label.getFontFace();
    if (!layoutFace || label.getGlyphs().empty() || !(layoutFace->getSize() > 0)) return;
    float pixelsPerUnit = context.pixelsPerUnit();
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(pixelsPerUnit > 0)) return;
    int pixelSize = pixelSizeFor(layoutFace->getSize(), pixelsPerUnit);
    FontFace* face = context.getGlyphCache().face(layoutFace->getFile(), pixelSize);
    if (!face) return;
    float unitsPerPixel = layoutFace->getSize() / static_cast<float>(pixelSize);
    // Snapping needs one bitmap pixel per frame pixel. Within the size limits, 20 points at 1.5
    // pixels per unit give size 30 and a product of exactly 1; at 1.53 the size rounds to 31, the
    // product is about 0.987, and the glyphs are drawn scaled.
    bool snap =
        isUprightUniform(context.getTransform()) && std::fabs(pixelsPerUnit * unitsPerPixel - 1) < 1e-3f;
    // Coverage is premultiplied white, so the tint is premultiplied too.
    Color4F tint = tintColor(label.getDisplayedColor(), label.getDisplayedOpacity(), true);
    context.setBlendFunc(label.getBlendFunc());
    for (const TextLayout::Glyph& placed : label.getGlyphs()) {
        const GlyphCache::Glyph& glyph = context.getGlyphCache().glyph(*face, placed.codePoint);
        if (glyph.isEmpty()) continue;
        if (snap)
            drawSnappedGlyph(glyph, placed.pen, context, tint);
        else
            drawScaledGlyph(glyph, placed.pen, unitsPerPixel, context, tint);
    }
}

}  // namespace g2d
