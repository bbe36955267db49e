/*
 * Moves in a straight line from the position saved at the start.
 */
#include "platform/engine/actions/MoveBy.h"

#include "platform/engine/scene/Node.h"

namespace g2d {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = new MoveBy();
    action->initWithDuration(duration, delta);
    return autoreleased(action);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target the start is the default position, and update does nothing.
    start_ = target ? target->getPosition() : Vec2();
}

void MoveBy::update(float t) {
    // Computed from start_ each time instead of added up, so uneven frames cause no drift and t 1
    // gives the full distance.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace g2d
