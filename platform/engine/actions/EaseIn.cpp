/*
 * Reshapes the progress of a wrapped action with a power curve, so rates above 1 start slowly.
 */
#include "platform/engine/actions/EaseIn.h"

#include <cmath>
#include <numbers>

#include "platform/engine/actions/EaseOut.h"

namespace g2d {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* result = new EaseIn();
    result->initWithAction(action);
    result->rate_ = rate;
    return autoreleased(result);
}

// At rate 2, t 0.5 gives 0.25; 0 and 1 stay fixed for positive rates.
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseIn* EaseIn::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, rate_);
}

// Null when the inner action is missing or has no reverse.
ActionInterval* EaseIn::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? static_cast<ActionInterval*>(EaseOut::create(back, rate_ != 0 ? 1 / rate_ : 1)) : nullptr;
}

}  // namespace g2d
