/*
 * Builds picture nodes from an image file, a texture or a sprite frame, and keeps the texture,
 * rectangle, blend and drawing offset in step. The creators that take a picture end in an init
 * method that calls setTexture and then setTextureRect, directly or through setDisplayFrame. The
 * offset depends on the content size, the rectangle, the frame's offset and the flips, so code
 * here that changes one of these has to call updateOffsetPosition afterwards. The sprite holds
 * references on its texture and frame until the destructor.
 */
#include "platform/engine/sprite/Sprite.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

namespace {
// Runs the given init step on a fresh sprite. Success hands the sprite to the autorelease pool; on
// failure nothing else holds it, so it is deleted and the caller gets null.
template <typename Init>
Sprite* build(Sprite* sprite, Init&& init) {
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

Sprite* Sprite::create() {
    return build(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: no picture \"" + file + "\"");
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: no picture \"" + file + "\"");
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return build(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) return nullptr;
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    applyDefaultBlend();
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::applyDefaultBlend() {
    blendFunc_ =
        (!texture_ || texture_->hasPremultipliedAlpha()) ? BlendFunc::premultiplied() : BlendFunc::normal();
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again keeps a blend chosen with setBlendFunc; a different texture
    // resets it to the default.
    if (texture == texture_) return;
    safeAssign(texture_, texture);
    applyDefaultBlend();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // A rectangle set by hand is no longer the frame that was shown.
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
        unflippedOffset_ = Vec2();
    }
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

// Centres the rectangle in the content size, then shifts it by the frame's offset, mirrored on a
// flipped axis. With content 100 x 80, rectangle 60 x 40 and offset (5, -3) the result is (25,
// 17); flipX turns it into (15, 17).
void Sprite::updateOffsetPosition() {
    Vec2 offset(flipX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                flipY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    offsetPosition_ = Vec2(offset.x + (contentSize_.width - rect_.size.width) / 2,
                           offset.y + (contentSize_.height - rect_.size.height) / 2);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no frame to show");
        return;
    }
    // setTextureRect releases frame_ before it copies the rectangle, which is passed by reference
    // from this frame. Without this extra reference, showing the current frame again could destroy
    // it midway.
    RefPtr<SpriteFrame> keep(frame);
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Must follow setTextureRect, which clears frame_ and the unflipped offset; the position is
    // then computed again with the frame's own offset.
    safeAssign(frame_, frame);
    unflippedOffset_ = frame->getOffset();
    updateOffsetPosition();
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) setDisplayFrame(frame);
}

// Compares by value, so a different frame object with the same texture, rectangle and rotation
// counts as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame || frame->getTexture() != texture_) return false;
    return frame->getRect() == rect_ && frame->isRotated() == rectRotated_;
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    updateOffsetPosition();
}

bool Sprite::isOpacityModifyRGB() const {
    return texture_ && texture_->hasPremultipliedAlpha();
}

}  // namespace g2d
