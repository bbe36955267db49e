/*
 * Turns the target to a fixed angle, working out the signed turn once at the start and then
 * blending along it.
 */
#include "platform/engine/actions/RotateTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace g2d {

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    return autoreleased(action);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // fmod drops whole turns but keeps the sign. From 350 to 10 the raw difference is -340, which
    // becomes +20.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = end_ - start_;
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

}  // namespace g2d
