/*
 * Reuses MoveBy by turning a fixed end into a distance at each start.
 */
#include "platform/engine/actions/MoveTo.h"

namespace g2d {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new MoveTo();
    action->initWithDuration(duration, Vec2());
    action->end_ = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    // Must come first, as it saves the start_ used below.
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

}  // namespace g2d
