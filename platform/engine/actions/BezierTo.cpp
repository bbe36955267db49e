/*
 * Turns a curve in parent coordinates into the offsets BezierBy works with, each time a start is
 * known.
 */
#include "platform/engine/actions/BezierTo.h"

namespace g2d {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    BezierTo* action = new BezierTo();
    action->initWithDuration(duration, config);
    action->absolute_ = config;
    return autoreleased(action);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    config_.endPosition = absolute_.endPosition - start_;
    config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
}

// Copies absolute_, because config_ holds offsets from one particular start once the action has
// been started.
BezierTo* BezierTo::clone() const {
    return create(duration_, absolute_);
}

}  // namespace g2d
