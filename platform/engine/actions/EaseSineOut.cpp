/*
 * Eases the end of a wrapped action with a sine over a quarter turn.
 */
#include "platform/engine/actions/EaseSineOut.h"

#include <cmath>
#include <numbers>

#include "platform/engine/actions/EaseSineIn.h"

namespace g2d {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    EaseSineOut* result = new EaseSineOut();
    result->initWithAction(action);
    return autoreleased(result);
}

// Halfway, sin(45 degrees) gives about 0.71.
float EaseSineOut::ease(float t) const {
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

EaseSineOut* EaseSineOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

// Playing this curve backwards gives the sine-in curve, hence the other class; null if the inner
// action has no reverse.
ActionInterval* EaseSineOut::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? static_cast<ActionInterval*>(EaseSineIn::create(back)) : nullptr;
}

}  // namespace g2d
