/*
 * Places shapes from a node's space into image pixels and either rasterizes them at once or queues
 * them. All the draw calls meet in drawPrimitive, which queues when there are workers or a
 * recording is running. finish() shades the queue in bands of rows; it runs before the target is
 * handed out, before the mode changes and on destruction.
 */
#include "platform/engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/render/BandWorkers.h"
#include "platform/engine/render/Rasterizer.h"

namespace g2d {

DrawContext::DrawContext(FrameImage& target, GlyphCache& glyphs) : target_(target), glyphs_(glyphs) {
    // getClip() reads the top of the stack unchecked, so this entry must stay.
    clips_.push_back(PixelRect{0, 0, target.getWidth(), target.getHeight()});
}

namespace {

// Rows per band: small enough to share out evenly, large enough that checking every queued
// primitive against each band costs little.
constexpr int kBandRows = 16;

}  // namespace

DrawContext::~DrawContext() {
    finish();
}

FrameImage& DrawContext::getTarget() {
    finish();
    return target_;
}

void DrawContext::setBandWorkers(BandWorkers* workers) {
    finish();
    // A pool of one thread counts as none, which keeps drawing on the direct path.
    workers_ = workers && workers->threadCount() > 1 ? workers : nullptr;
}

void DrawContext::startRecording() {
    finish();
    recording_ = true;
}

std::vector<PreparedPrimitive> DrawContext::takeRecorded() {
    recording_ = false;
    // Empties the queue as well, so a later finish() does not draw the recorded primitives into
    // the target.
    return std::exchange(queued_, {});
}

void DrawContext::finish() {
    if (queued_.empty() || recording_) return;
    shadePrimitives(queued_, target_, workers_);
    queued_.clear();
}

void shadePrimitives(const std::vector<PreparedPrimitive>& primitives, FrameImage& target, BandWorkers* workers) {
    const int height = target.getHeight();
    const auto shadeBand = [&](int band) {
        const int from = band * kBandRows;
        const int to = std::min(from + kBandRows, height);
        // Ranges exclude their end: a primitive with rows 10 to 20 is shaded by band 0 (0 to 16)
        // and band 1 (16 to 32), each within its own rows, so bands can run at once.
        for (const PreparedPrimitive& primitive : primitives)
            if (primitive.firstRow() < to && primitive.endRow() > from) primitive.shadeRows(target, from, to);
    };
    // Rounds up: 50 rows make 4 bands, the last with 2 rows.
    const int bands = (height + kBandRows - 1) / kBandRows;
    if (workers) {
        workers->run(bands, shadeBand);
        return;
    }
    for (int band = 0; band < bands; ++band) shadeBand(band);
}

float DrawContext::pixelsPerUnit() const {
    // The absolute value is needed because flipping y makes the determinant negative. Scales of 2
    // and 8 give an area of 16 and so 4 pixels per unit.
    float area = std::fabs(transform_.a * transform_.d - transform_.b * transform_.c);
    return std::isfinite(area) ? std::sqrt(area) : 0.0f;
}

void DrawContext::pushClip(const PixelRect& rect) {
    clips_.push_back(getClip().intersect(rect));
}

void DrawContext::popClip() {
    // The whole-image entry at the bottom is never popped.
    if (clips_.size() > 1) clips_.pop_back();
}

Vec2 DrawContext::toPixelDirection(const Vec2& v) const {
    // Leaves out the translation, since a side has direction and length but no place.
    return Vec2(transform_.a * v.x + transform_.c * v.y, transform_.b * v.x + transform_.d * v.y);
}

Primitive DrawContext::rectPrimitive(const Rect& rect) const {
    return parallelogramPrimitive(rect.origin, Vec2(rect.size.width, 0), Vec2(0, rect.size.height));
}

Primitive DrawContext::parallelogramPrimitive(const Vec2& corner, const Vec2& sideS,
                                              const Vec2& sideT) const {
    Primitive p;
    p.origin = toPixels(corner);
    p.axisS = toPixelDirection(sideS);
    p.axisT = toPixelDirection(sideT);
    p.blend = blend_;
    return p;
}

Primitive DrawContext::trianglePrimitive(const Vec2& a, const Vec2& b, const Vec2& c) const {
    Primitive p;
    p.shape = Primitive::Shape::Triangle;
    p.origin = toPixels(a);
    p.axisS = toPixels(b) - p.origin;
    p.axisT = toPixels(c) - p.origin;
    p.blend = blend_;
    return p;
}

void DrawContext::fillRect(const Rect& rect, const Color4F& color) {
    Primitive p = rectPrimitive(rect);
    p.color = color;
    drawPrimitive(p);
}

void DrawContext::drawTexturedRect(const Rect& rect, const TexelSource& source, const TexelMapping& mapping,
                                   const Color4F& color) {
    if (!source.isUsable()) return;
    Primitive p = rectPrimitive(rect);
    p.texture = &source;
    p.texels = mapping;
    p.color = color;
    drawPrimitive(p);
}

void DrawContext::drawPrimitive(Primitive primitive) {
    if (getClip().isEmpty()) return;
    primitive.blend = blend_;
    if (!workers_ && !recording_) {
        Rasterizer::draw(primitive, target_, getClip(), paths_);
        return;
    }
    std::optional<PreparedPrimitive> prepared =
        Rasterizer::prepare(primitive, target_.getWidth(), target_.getHeight(), getClip(), paths_);
    // Nothing is queued when prepare() returns no value.
    if (prepared) queued_.push_back(*prepared);
}

Color4F tintColor(const Color3B& color, uint8_t opacity, bool premultiply) {
    // Red 255 at opacity 51 gives alpha 0.2, with red 0.2 premultiplied or 1.0 straight.
    float a = static_cast<float>(opacity) / 255.0f;
    float k = premultiply ? a : 1.0f;
    return Color4F(static_cast<float>(color.r) / 255.0f * k, static_cast<float>(color.g) / 255.0f * k,
                   static_cast<float>(color.b) / 255.0f * k, a);
}

}  // namespace g2d
