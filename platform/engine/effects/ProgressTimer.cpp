/*
 * Computes which part of a sprite a progress bar shows. The percentage, midpoint and change rate
 * combine into a fraction of the box, and the rectangles in node space and on the texture are both
 * scaled from that one fraction, so they agree. The setters clamp their input, which keeps the
 * fraction inside the box. Colour and opacity are passed on to the held sprite.
 */
#include "platform/engine/effects/ProgressTimer.h"

#include <algorithm>

#include "platform/engine/sprite/Sprite.h"

namespace g2d {

namespace {
float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer();
    if (!timer->init()) {
        delete timer;
        return nullptr;
    }
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    // Gives back the reference that setSprite took through safeAssign.
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    safeAssign(sprite_, sprite);
    // The timer takes the sprite's size at this moment; getVisibleRect scales by it, so a sprite
    // resized later needs another setSprite call.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = percentage >= 0 ? std::min(percentage, 100.0f) : 0;  // NaN reads as 0
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(clamp01(rate.x), clamp01(rate.y));
}

Rect ProgressTimer::getVisibleFraction() const {
    float alpha = percentage_ / 100.0f;
    // Reversed progress shows the remainder: 30 percent leaves 70 percent visible.
    if (reverse_) alpha = 1 - alpha;
    // Axes that do not change stay whole; the others show alpha of their length around the midpoint.
    Vec2 shown((1 - barChangeRate_.x) + barChangeRate_.x * alpha,
               (1 - barChangeRate_.y) + barChangeRate_.y * alpha);
    // The midpoint shares out the shown length between its two sides. With midpoint 0.25 and 0.4
    // shown, min is 0.25 - 0.1 = 0.15 and max is 0.25 + 0.3 = 0.55, again 0.4 long. At midpoint 0
    // the low edge stays fixed and the bar grows one way only.
    Vec2 min(midpoint_.x - shown.x * midpoint_.x, midpoint_.y - shown.y * midpoint_.y);
    Vec2 max(midpoint_.x + shown.x * (1 - midpoint_.x), midpoint_.y + shown.y * (1 - midpoint_.y));
    return Rect(min, Size(max.x - min.x, max.y - min.y));
}

Rect ProgressTimer::getVisibleRect() const {
    Rect f = getVisibleFraction();
    return Rect(f.origin.x * contentSize_.width, f.origin.y * contentSize_.height,
                f.size.width * contentSize_.width, f.size.height * contentSize_.height);
}

Rect ProgressTimer::getVisibleTextureRect() const {
    if (!sprite_) return Rect();
    Rect f = getVisibleFraction();
    // For a bar 30 percent full from the bottom, the fraction's top is 0.3, so the texture part
    // begins 0.7 of the height down and is 0.3 of it tall.
    const Rect& texture = sprite_->getTextureRect();
    float w = texture.size.width, h = texture.size.height;
    // Texture rows run from the top, the fraction's y from the bottom.
    return Rect(texture.origin.x + f.origin.x * w, texture.origin.y + (1 - f.getMaxY()) * h, f.size.width * w,
                f.size.height * h);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

}  // namespace g2d
