/*
 * Drives an inner action by time instead of progress, restarting it whenever it finishes. It
 * overrides step, so the loop does not depend on a duration of its own.
 */
#include "platform/engine/actions/RepeatForever.h"

#include "platform/engine/base/Log.h"

namespace g2d {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    G2D_ASSERT(action != nullptr, "RepeatForever with no action");
    RepeatForever* repeat = new RepeatForever();
    safeAssign(repeat->inner_, action);
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action is stopped first, while this one still has its target.
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    // The inner step may have stopped this action, in which case it must not be restarted.
    if (!inner_->isDone() || !target_) return;
    // The time past the end belongs to the next run; an empty run is not repeated twice a frame.
    float overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // If the inner duration is 1 and its elapsed time 1.25, the new run is stepped by 0.25 at
    // once, keeping the rhythm steady.
    if (overshoot > 0 && inner_->getDuration() > 0) inner_->step(overshoot);
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

// Null if the inner action has no reverse.
RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? create(back) : nullptr;
}

}  // namespace g2d
