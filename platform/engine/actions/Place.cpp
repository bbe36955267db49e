/*
 * Sets a stored position in one update, ignoring the progress value and where the target was
 * before.
 */
#include "platform/engine/actions/Place.h"

#include "platform/engine/scene/Node.h"

namespace g2d {

Place* Place::create(const Vec2& position) {
    Place* action = new Place();
    action->position_ = position;
    return autoreleased(action);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const {
    return create(position_);
}

}  // namespace g2d
