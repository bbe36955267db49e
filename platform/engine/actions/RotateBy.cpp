/*
 * Turns the target by a fixed angle, measured from the rotation it has when the action starts.
 */
#include "platform/engine/actions/RotateBy.h"

#include "platform/engine/scene/Node.h"

namespace g2d {

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* action = new RotateBy();
    action->initWithDuration(duration);
    action->angle_ = degrees;
    return autoreleased(action);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0;
}

void RotateBy::update(float t) {
    // Computed from the stored start, so rounding does not build up. The sum is not wrapped: 350
    // turned by 90 ends at 440.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, angle_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -angle_);
}

}  // namespace g2d
