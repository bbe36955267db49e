/*
 * Eases a wrapped action at both ends by joining two mirrored power curves at the midpoint.
 */
#include "platform/engine/actions/EaseInOut.h"

#include <cmath>
#include <numbers>

namespace g2d {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* result = new EaseInOut();
    result->initWithAction(action);
    result->rate_ = rate;
    return autoreleased(result);
}

// At rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    float twice = t * 2;
    if (twice < 1) return 0.5f * std::pow(twice, rate_);
    return 1.0f - 0.5f * std::pow(2 - twice, rate_);
}

EaseInOut* EaseInOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, rate_);
}

// The curve is symmetric about its middle, so the reversed action keeps the same rate.
ActionInterval* EaseInOut::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? static_cast<ActionInterval*>(create(back, rate_)) : nullptr;
}

}  // namespace g2d
