/*
 * Keeps the trail of a moving node as a queue of aged positions. Both create calls end in
 * initWith, which fixes the fade time and the point limit; entering the scene then schedules
 * update, which ages, drops and adds points. The queue stays ordered from oldest to newest, and
 * update relies on that when it trims only the front.
 */
#include "platform/engine/effects/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& imagePath) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imagePath);
    if (!texture) {
        log("MotionStreak: no picture \"" + imagePath + "\"");
        return nullptr;
    }
    return create(fade, minSeg, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (!streak->initWith(fade, minSeg, stroke, color, texture)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

bool MotionStreak::initWith(float fade, float minSeg, float stroke, const Color3B& color,
                            Texture2D* texture) {
    // Written as negated comparisons so that NaN is refused too; fade_ is later a divisor in
    // fadeOf.
    if (!(fade > 0) || !(stroke > 0) || !Node::init()) {
        log("MotionStreak: fade time and stroke must be positive");
        return false;
    }
    fade_ = fade;
    minSeg_ = minSeg > 0 ? minSeg : 0;
    stroke_ = stroke;
    // About one point per frame at 60 frames a second lives through the fade, plus the two ends.
    maxPoints_ = static_cast<size_t>(std::min(fade * 60.0f, 100000.0f)) + 2;
    safeAssign(texture_, texture);
    setColor(color);
    setIgnoreAnchorPointForPosition(true);
    return true;
}

void MotionStreak::setDisplayFrame(SpriteFrame* frame) {
    // A frame without a texture leaves the present picture untouched, so texture, rectangle and
    // rotation change together or not at all.
    if (!frame || !frame->getTexture()) return;
    safeAssign(texture_, frame->getTexture());
    pictureRect_ = frame->getRectInPixels();
    pictureRotated_ = frame->isRotated();
}

MotionStreak::~MotionStreak() {
    if (texture_) texture_->release();
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void MotionStreak::update(float dt) {
    // Refuses a negative or NaN step, which would spoil the age of every stored point.
    if (!(dt >= 0)) return;
    // All points age by the same step and new ones join at the back with age 0, so the expired
    // ones are always at the front.
    for (Point& point : points_) point.age += dt;
    while (!points_.empty() && points_.front().age >= fade_) points_.pop_front();
    // An empty trail takes a point at once, and that test also guards back(). The comparison is
    // strict, so with a minimum segment of 0 a resting node adds no duplicates.
    bool moved = points_.empty() || points_.back().position.distance(position_) > minSeg_;
    if (!moved) return;
    // Makes room by losing the oldest point, which bounds the queue when frames come faster than
    // 60 a second; a fade of 0.5 allows 32 points.
    if (points_.size() >= maxPoints_) points_.pop_front();
    points_.push_back({position_, 0});
}

}  // namespace g2d
