/*
 * Reshapes the progress of a wrapped action with a root curve, so rates above 1 end slowly.
 */
#include "platform/engine/actions/EaseOut.h"

#include <cmath>
#include <numbers>

#include "platform/engine/actions/EaseIn.h"

namespace g2d {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* result = new EaseOut();
    result->initWithAction(action);
    result->rate_ = rate;
    return autoreleased(result);
}

// At rate 2, t 0.25 gives 0.5. A zero rate cannot be inverted and falls back to linear progress.
float EaseOut::ease(float t) const {
    return std::pow(t, rate_ != 0 ? 1 / rate_ : 1);
}

EaseOut* EaseOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, rate_);
}

// Null when the inner action cannot be reversed.
ActionInterval* EaseOut::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? static_cast<ActionInterval*>(EaseIn::create(back, rate_ != 0 ? 1 / rate_ : 1)) : nullptr;
}

}  // namespace g2d
