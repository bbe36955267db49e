/*
 * Splits the progress into equal slices, one per blink, and hides the target in the first half of
 * each.
 */
#include "platform/engine/actions/Blink.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace g2d {

Blink* Blink::create(float duration, unsigned int times) {
    Blink* action = new Blink();
    action->initWithDuration(duration);
    // Zero becomes one, since update divides by times_.
    action->times_ = times > 0 ? times : 1;
    return autoreleased(action);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target ? target->isVisible() : true;
}

void Blink::update(float t) {
    if (!target_ || isDone()) return;
    float slice = 1.0f / static_cast<float>(times_);
    // With times_ 2 a slice is 0.5, so t 0.3 gives 0.3, above 0.25, and the target shows.
    float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

}  // namespace g2d
