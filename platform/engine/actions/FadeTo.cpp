/*
 * Blends opacity from the value found at the start to a fixed goal.
 */
#include "platform/engine/actions/FadeTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace g2d {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = new FadeTo();
    action->initWithDuration(duration);
    action->to_ = opacity;
    return autoreleased(action);
}

// Read at each start, so a repeated run begins from the opacity the target has then.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (!target_) return;
    // The difference may be negative: from 200 to 100 at t 0.25 gives 175.
    float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

}  // namespace g2d
