/*
 * Stores a rectangle of a texture with its rotation, offset and original size in points, and
 * converts from and to pixels through contentScaleFactor. The creators lead to one create, which
 * refuses a null texture, fills the frame through init and autoreleases it; the frame holds a
 * reference on the texture until it is destroyed.
 */
#include "platform/engine/sprite/SpriteFrame.h"

#include "platform/engine/texture/ContentScale.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

namespace {
Rect scaled(const Rect& r, float s) {
    return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}
}  // namespace

// A bare rectangle counts as untrimmed: no offset, and an original size equal to its own.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->init(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

// With a scale factor of 2, a pixel rectangle at (10, 20) of 64 x 32 is stored as (5, 10) of 32 x
// 16. The pixel getters multiply by the factor in force when they are called.
SpriteFrame* SpriteFrame::createWithPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                           const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    float toPoints = 1.0f / contentScaleFactor();
    return create(texture, scaled(rectInPixels, toPoints), rotated, offsetInPixels * toPoints,
                  originalSizeInPixels * toPoints);
}

void SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    safeAssign(texture_, texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

Rect SpriteFrame::getRectInPixels() const {
    return scaled(rect_, contentScaleFactor());
}
Vec2 SpriteFrame::getOffsetInPixels() const {
    return offset_ * contentScaleFactor();
}
Size SpriteFrame::getOriginalSizeInPixels() const {
    return originalSize_ * contentScaleFactor();
}

}  // namespace g2d
