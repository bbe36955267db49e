/*
 * Maps one overall progress value onto several runs of an inner action, starting and stopping it
 * for each run. Start sets up the first run, update closes finished ones, and stop ends one still
 * open.
 */
#include "platform/engine/actions/Repeat.h"

#include "platform/engine/base/Log.h"

namespace g2d {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    G2D_ASSERT(action != nullptr, "Repeat with no action");
    Repeat* repeat = new Repeat();
    safeAssign(repeat->inner_, action);
    // No action means zero runs, so innerRunning_ stays false and inner_ is not used.
    repeat->times_ = action ? times : 0;
    repeat->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0);
    return autoreleased(repeat);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // A run that update has already closed is not stopped again.
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!innerRunning_) return;
    // Counts runs, with a fraction: 3 times at t 0.5 gives 1.5, so one run is closed and the next
    // is at 0.5. At the end the exact count is used, free of rounding.
    float loops = t >= 1 ? static_cast<float>(times_) : t * static_cast<float>(times_);
    // Close every run that has ended by now, restarting the inner action for the next.
    while (completed_ < times_ && static_cast<float>(completed_ + 1) <= loops) {
        inner_->update(1);
        inner_->stop();
        ++completed_;
        // The inner run may have stopped this action, so target_ is checked again before a
        // restart.
        innerRunning_ = completed_ < times_ && target_;
        if (!innerRunning_) return;
        inner_->startWithTarget(target_);
    }
    inner_->update(loops - static_cast<float>(completed_));
}

Repeat* Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_ ? inner_->reverse() : nullptr;
    return back ? create(back, times_) : nullptr;
}

}  // namespace g2d
