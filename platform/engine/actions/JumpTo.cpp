/*
 * Reuses the hops of JumpBy by working out the distance to a fixed end at each start.
 */
#include "platform/engine/actions/JumpTo.h"

namespace g2d {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* action = new JumpTo();
    action->initWithDuration(duration, Vec2(), height, jumps);
    action->end_ = position;
    return autoreleased(action);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the start_ that the base call has just saved.
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

}  // namespace g2d
