/*
 * Keeps the elapsed time of timed actions and turns it into progress; starting again rewinds it to
 * zero.
 */
#include "platform/engine/actions/ActionInterval.h"

#include <algorithm>

namespace g2d {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // With a duration of 2, steps of 0.5 and then 3 give 0.25 and then 1.75, which is clamped to
    // 1.
    float t = duration_ > 0 ? elapsed_ / duration_ : 1.0f;
    update(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace g2d
