/*
 * Drives an inner action with scaled time: start and stop are passed on, and each step hands over
 * its time multiplied by the speed.
 */
#include "platform/engine/actions/Speed.h"

#include "platform/engine/base/Log.h"

namespace g2d {

Speed* Speed::create(ActionInterval* action, float speed) {
    G2D_ASSERT(action != nullptr, "Speed with no action");
    Speed* result = new Speed();
    safeAssign(result->inner_, action);
    result->speed_ = speed;
    // This is the inner action's own duration, not divided by the speed.
    result->initWithDuration(action ? action->getDuration() : 0);
    return autoreleased(result);
}

Speed::~Speed() {
    if (inner_) inner_->release();
}

void Speed::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void Speed::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void Speed::step(float dt) {
    // The base step is not called, so progress is kept by the inner action alone. A dt of 0.1 at
    // speed 2 advances it by 0.2.
    if (inner_) inner_->step(dt * speed_);
}

Speed* Speed::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, speed_);
}

Speed* Speed::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? create(back, speed_) : nullptr;
}

}  // namespace g2d
