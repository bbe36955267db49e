/*
 * Adds a straight move and a repeated parabola, both measured from the position saved at the
 * start.
 */
#include "platform/engine/actions/JumpBy.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace g2d {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    JumpBy* action = new JumpBy();
    action->initWithDuration(duration, delta, height, jumps);
    return autoreleased(action);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    // At least one hop, so zero or negative counts still give an arc.
    jumps_ = jumps > 0 ? jumps : 1;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Progress within the current hop; at t 1 it wraps to 0, so the target lands exactly on start
    // plus delta.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_: with two jumps, t 0.25 gives hop 0.5 and 4 * 0.5
    // * 0.5 = 1.
    float y = height_ * 4 * hop * (1 - hop) + delta_.y * t;
    target_->setPosition(start_ + Vec2(delta_.x * t, y));
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

}  // namespace g2d
