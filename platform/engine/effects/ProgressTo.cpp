/*
 * Moves a progress timer to a given percentage from the value it has when the action starts,
 * leaving the interpolation to the base class.
 */
#include "platform/engine/effects/ProgressTo.h"

#include "platform/engine/effects/ProgressTimer.h"

namespace g2d {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->to_ = percentage;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Must follow the base call, which sets timer_.
    if (timer_) from_ = timer_->getPercentage();
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

}  // namespace g2d
