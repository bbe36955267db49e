/*
 * Interpolates a progress timer's percentage linearly over the action's duration. The target is
 * checked once at the start and the result is kept in timer_, which each update then uses.
 */
#include "platform/engine/effects/ProgressFromTo.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/effects/ProgressTimer.h"

namespace g2d {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->from_ = fromPercentage;
    action->to_ = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On a target of another type the cast gives null; the action then logs once and its updates
    // do nothing.
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_) log("ProgressFromTo: the target is not a progress timer");
}

void ProgressFromTo::update(float t) {
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

}  // namespace g2d
