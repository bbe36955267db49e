// Progress timers, particle systems and motion streaks.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/effects/ProgressTimer.h"
#include "platform/engine/particle/ParticleSystem.h"
#include "platform/engine/render/BuiltinDrawers.h"
#include "platform/engine/render/DrawContext.h"
#include "platform/engine/render/TexturePatch.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Multiplies two channels as fractions of 255, rounding to nearest: 100 and 130 give 51, where
// plain division would give 50. A factor of 255 leaves the other channel unchanged.
uint8_t scaleChannel(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

// The timer forwards its own colour and opacity to the sprite, which is not in the tree; what the
// sprite lacks is only what cascades into the timer from its parent.
Color4F progressTint(const ProgressTimer& timer, const Sprite& sprite) {
    // Without a parent, or when it does not cascade, white and 255 stand in; both are neutral in
    // scaleChannel.
    const Node* parent = timer.getParent();
    Color3B inheritedColor =
        parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::white();
    uint8_t inheritedOpacity =
        parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
    const Color3B& own = sprite.getColor();
    Color3B color(scaleChannel(own.r, inheritedColor.r), scaleChannel(own.g, inheritedColor.g),
                  scaleChannel(own.b, inheritedColor.b));
    return tintColor(color, scaleChannel(sprite.getOpacity(), inheritedOpacity), sprite.isOpacityModifyRGB());
}

// A slice of the sweep, in degrees clockwise from twelve o'clock. A sweep past 180 degrees needs
// two, since two half-planes can only cut out a convex shape.
struct Wedge {
    float fromDegrees;
    float toDegrees;  // at most 180 past fromDegrees, so the wedge is convex
};

// Adds the two half-planes of a wedge clockwise from twelve o'clock around the centre. The start
// side is inclusive and the end side strict, so wedges that meet share no pixel.
void addWedgeEdges(Primitive& p, const Wedge& wedge, const Rect& quad, const Vec2& centre) {
    // Sine goes to x and cosine to y because angles start at twelve o'clock with y up: 0 degrees
    // gives (0, 1) and 90 gives (1, 0).
    Vec2 d0(std::sin(wedge.fromDegrees * kRadiansPerDegree), std::cos(wedge.fromDegrees * kRadiansPerDegree));
    Vec2 d1(std::sin(wedge.toDegrees * kRadiansPerDegree), std::cos(wedge.toDegrees * kRadiansPerDegree));
    // The constant part of each edge, left over once x and y are written in s and t. For a start
    // at 0 degrees the first edge becomes w*s + dx >= 0, the half to the right of the centre.
    float dx = quad.origin.x - centre.x, dy = quad.origin.y - centre.y;
    // In node space: clockwise of d0 when d0.y*(x-cx) - d0.x*(y-cy) >= 0, short of d1 when
    // d1.x*(y-cy) - d1.y*(x-cx) > 0; x = quad.x + s*w, y = quad.y + t*h.
    p.addEdge({d0.y * quad.size.width, -d0.x * quad.size.height, d0.y * dx - d0.x * dy, false});
    p.addEdge({-d1.y * quad.size.width, d1.x * quad.size.height, d1.x * dy - d1.y * dx, true});
}

void drawRadialProgress(const ProgressTimer& timer, const Rect& quad, const TexturePatch& patch,
                        const TexelMapping& mapping, const Color4F& tint, DrawContext& context) {
    float sweep = timer.getSweepDegrees();
    // Written as a negation so that a sweep that is not a number is dropped too.
    if (!(sweep > 0)) return;
    if (sweep >= 360) {
        context.drawTexturedRect(quad, patch.source(), mapping, tint);
        return;
    }
    const Size& box = timer.getContentSize();
    // The midpoint is a fraction of the timer's content size, not of the quad, so the centre may
    // lie away from the quad's middle.
    Vec2 centre(timer.getMidpoint().x * box.width, timer.getMidpoint().y * box.height);
    // Reversed, the same amount is swept counter-clockwise, ending at twelve o'clock.
    float from = timer.isReverseProgress() ? 360 - sweep : 0;
    float to = from + sweep;
    // A sweep of 270 gives 0 to 180 and 180 to 270. A sweep of 90 gives 0 to 90 and an empty 180
    // to 90, which the loop skips; reversed, its first wedge runs from 270 to 360.
    Wedge halves[2] = {{from, std::min(to, from + 180)}, {from + 180, to}};
    for (const Wedge& wedge : halves) {
        if (!(wedge.toDegrees > wedge.fromDegrees)) continue;
        Primitive p = context.rectPrimitive(quad);
        p.texture = &patch.source();
        p.texels = mapping;
        p.color = tint;
        addWedgeEdges(p, wedge, quad, centre);
        context.drawPrimitive(p);
    }
}

}  // namespace

void drawProgressTimer(ProgressTimer& timer, DrawContext& context) {
    const Sprite* sprite = timer.getSprite();
    if (!sprite || !sprite->getTexture()) return;
    TexturePatch patch(*sprite->getTexture(), sprite->getTextureRect(), sprite->isTextureRectRotated());
    TexelMapping mapping = patch.mappingForWhole(sprite->isFlipX(), sprite->isFlipY());
    Rect quad = sprite->getQuadRect();
    if (!(quad.size.width > 0 && quad.size.height > 0)) return;
    Color4F tint = progressTint(timer, *sprite);
    // Must come before any drawing, because drawPrimitive puts the context's blend function on
    // each primitive.
    context.setBlendFunc(sprite->getBlendFunc());
    if (timer.getType() == ProgressTimer::Type::Radial) {
        drawRadialProgress(timer, quad, patch, mapping, tint, context);
        return;
    }
    Rect shown = timer.getVisibleFraction();
    if (!(shown.size.width > 0 && shown.size.height > 0)) return;
    // With the quad at x 10 and 80 wide, a shown part from 0.25 with width 0.5 starts at 30 and is
    // 40 wide. The mapping is restricted to the same fractions, so the picture is uncovered and
    // not squeezed.
    Rect part(quad.origin.x + shown.origin.x * quad.size.width,
              quad.origin.y + shown.origin.y * quad.size.height, shown.size.width * quad.size.width,
              shown.size.height * quad.size.height);
    context.drawTexturedRect(part, patch.source(), mapping.restrictedTo(shown), tint);
}

// --- particles ------------------------------------------------------------------

namespace {

Color4F particleColor(const Color4F& color, float opacity, bool premultiply) {
    auto unit = [](float v) { return std::fmin(std::fmax(v, 0.0f), 1.0f); };
    float a = unit(color.a) * opacity;
    float k = premultiply ? a : 1.0f;
    return Color4F(unit(color.r) * k, unit(color.g) * k, unit(color.b) * k, a);
}

}  // namespace

void drawParticles(ParticleSystem& system, DrawContext& context) {
    const Texture2D* texture = system.getTexture();
    TexelMapping mapping;
    const TexelSource* source = nullptr;
    // Declared outside the branch because source points into it and is used for the whole particle
    // loop.
    std::optional<TexturePatch> patch;
    if (texture) {
        const Rect& picture = system.getTextureRect();
        if (picture.size.width > 0 && picture.size.height > 0)
            patch.emplace(*texture, picture, system.isTextureRectRotated());
        else
            patch.emplace(TexturePatch::whole(*texture));
        mapping = patch->mappingForWhole();
        source = &patch->source();
    }
    // Untextured particles follow the blend: premultiplied colours for a (ONE, ...) source factor.
    bool premultiply =
        texture ? texture->hasPremultipliedAlpha() : system.getBlendFunc().src == BlendFactor::One;
    float opacity = static_cast<float>(system.getDisplayedOpacity()) / 255.0f;
    context.setBlendFunc(system.getBlendFunc());
    for (const Particle& particle : system.getParticles()) {
        if (!(particle.size > 0)) continue;
        Vec2 centre = system.drawPositionOf(particle);
        float radians = -particle.rotation * kRadiansPerDegree;  // clockwise on screen
        // Both sides are as long as the particle's size, and sideT is sideS turned a quarter
        // counter-clockwise. At size 10 without rotation they are (10, 0) and (0, 10), so the
        // corner lies at the centre minus (5, 5).
        Vec2 sideS(std::cos(radians) * particle.size, std::sin(radians) * particle.size);
        Vec2 sideT(-sideS.y, sideS.x);
        Primitive p = context.parallelogramPrimitive(centre - (sideS + sideT) * 0.5f, sideS, sideT);
        p.color = particleColor(particle.color, opacity, premultiply);
        if (source && source->isUsable()) {
            p.texture = source;
            p.texels = mapping;
        } else if (source) {
            continue;  // a texture without pixels shows nothing, as a sprite would
        }
        context.drawPrimitive(p);
    }
}

// --- motion streaks -------------------------------------------------------------

namespace {

// One cross-section of the trail: its two border points, with one colour and one texture position
// shared by both.
struct StripPoint {
    Vec2 left, right;
    Color4F color;
    float u = 0;  // along the strip, in texels
};

// Gives the colour change along a triangle side; channels may be negative, so nothing is clamped.
Color4F minus(const Color4F& a, const Color4F& b) {
    return Color4F(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a);
}

std::vector<StripPoint> stripOf(const MotionStreak& streak, float textureWidth, bool premultiply) {
    const auto& points = streak.getPoints();
    std::vector<StripPoint> strip;
    strip.reserve(points.size());
    float half = streak.getStroke() / 2;
    float opacity = static_cast<float>(streak.getDisplayedOpacity()) / 255.0f;
    // Serves until two neighbouring points are far enough apart to give a direction. Later, a
    // point whose neighbours coincide reuses the last normal, which avoids dividing by a length
    // near zero.
    Vec2 normal(0, half);
    for (size_t i = 0; i < points.size(); ++i) {
        // The direction at a point is taken from its two neighbours, so the strip bends smoothly;
        // the first and last points stand in for their own missing neighbour.
        Vec2 before = points[i > 0 ? i - 1 : i].position;
        Vec2 after = points[i + 1 < points.size() ? i + 1 : i].position;
        Vec2 along = after - before;
        float length = along.length();
        // Turns the direction a quarter and scales it to half the stroke: a direction of (6, 0)
        // with half 4 gives (0, 4).
        if (length > 1e-6f && std::isfinite(length)) normal = Vec2(-along.y, along.x) * (half / length);
        StripPoint sp;
        sp.left = points[i].position + normal;
        sp.right = points[i].position - normal;
        Color4F tint = tintColor(streak.getDisplayedColor(), 255, false);
        float a = streak.fadeOf(points[i]) * opacity;
        float k = premultiply ? a : 1.0f;
        sp.color = Color4F(tint.r * k, tint.g * k, tint.b * k, a);
        // Spread by index and not by distance: five points on a picture 64 texels wide get 0, 16,
        // 32, 48 and 64. The size check keeps a single point from dividing by zero.
        sp.u = points.size() > 1
                   ? textureWidth * static_cast<float>(i) / static_cast<float>(points.size() - 1)
                   : 0;
        strip.push_back(sp);
    }
    return strip;
}

// Where a streak's picture lies on its texture: u runs along the trail across the picture's width,
// v across the stroke down its height; a picture stored turned has its width down the texture.
struct StripPicture {
    Vec2 origin;
    float width = 0, height = 0;
    bool rotated = false;
    Rect clamp;

    // For a turned picture 20 wide and 10 high at (100, 50), u 5 and v 2 land on (108, 55): v runs
    // backwards along x and u runs down y.
    Vec2 texel(float u, float v) const {
        return rotated ? Vec2(origin.x + height - v, origin.y + u) : Vec2(origin.x + u, origin.y + v);
    }
    // The same turn as texel() without the origin, for differences. The two must change together
    // or the slope of the mapping no longer fits its start.
    Vec2 step(float du, float dv) const { return rotated ? Vec2(-dv, du) : Vec2(du, dv); }
};

StripPicture stripPictureOf(const MotionStreak& streak, const TexelSource* source) {
    StripPicture picture;
    // A streak without usable texels gets zero width and height, so each u in its strip is 0.
    if (!source) return picture;
    const Rect& rect = streak.getPictureRectInPixels();
    if (rect.size.width > 0 && rect.size.height > 0) {
        picture.origin = rect.origin;
        picture.rotated = streak.isPictureRotated();
        picture.width = rect.size.width;
        picture.height = rect.size.height;
        // A turned picture covers height x width on the texture.
        picture.clamp =
            picture.rotated ? Rect(rect.origin.x, rect.origin.y, rect.size.height, rect.size.width) : rect;
    } else {
        // No rectangle set means the whole texture, measured in the source's own texels.
        picture.width = static_cast<float>(source->width);
        picture.height = static_cast<float>(source->height);
        picture.clamp = Rect(0, 0, picture.width, picture.height);
    }
    return picture;
}

}  // namespace

void drawMotionStreak(MotionStreak& streak, DrawContext& context) {
    // One point has no length to draw, and the strip needs a pair for each segment.
    if (streak.getPoints().size() < 2) return;
    const Texture2D* texture = streak.getTexture();
    std::optional<TexturePatch> patch;
    if (texture) patch.emplace(TexturePatch::whole(*texture));
    const TexelSource* source = patch && patch->source().isUsable() ? &patch->source() : nullptr;
    const StripPicture picture = stripPictureOf(streak, source);
    std::vector<StripPoint> strip =
        stripOf(streak, picture.width, texture && texture->hasPremultipliedAlpha());
    // The points are kept in the parent's space.
    AffineTransform own = context.getTransform();
    // Set before the triangles are made, since trianglePrimitive converts its points at once with
    // the current transform.
    context.setTransform(context.getParentTransform());
    context.setBlendFunc(streak.getBlendFunc());
    const float h = picture.height;
    for (size_t i = 0; i + 1 < strip.size(); ++i) {
        const StripPoint& a = strip[i];
        const StripPoint& b = strip[i + 1];
        float du = b.u - a.u;
        // Two triangles; the second's inclusive side is the first's strict diagonal.
        Primitive first = context.trianglePrimitive(a.left, a.right, b.left);
        first.color = a.color;
        // S runs from left to right at the same trail point, where the colour is equal, so the
        // colour changes only along T.
        first.colorPerT = minus(b.color, a.color);
        first.texels =
            TexelMapping{picture.texel(a.u, 0), picture.step(0, h), picture.step(du, 0), picture.clamp};
        Primitive second = context.trianglePrimitive(a.right, b.right, b.left);
        second.color = a.color;
        // Here the origin is a.right and both sides end at points of b, so the full colour change
        // applies along S and along T.
        second.colorPerS = minus(b.color, a.color);
        second.colorPerT = minus(b.color, a.color);
        second.texels =
            TexelMapping{picture.texel(a.u, h), picture.step(du, 0), picture.step(du, -h), picture.clamp};
        for (Primitive* p : {&first, &second}) {
            p->texture = source;
            // A texture without usable pixels draws nothing, while a streak with no texture at all
            // is drawn in its plain colours.
            if (texture && !source) continue;
            context.drawPrimitive(*p);
        }
    }
    // Gives the caller back the node's own transform, which was replaced for the trail.
    context.setTransform(own);
}

}  // namespace g2d
