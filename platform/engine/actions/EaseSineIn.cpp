/*
 * Eases the start of a wrapped action with a cosine over a quarter turn.
 */
#include "platform/engine/actions/EaseSineIn.h"

#include <cmath>
#include <numbers>

#include "platform/engine/actions/EaseSineOut.h"

namespace g2d {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    EaseSineIn* result = new EaseSineIn();
    result->initWithAction(action);
    return autoreleased(result);
}

// Halfway, 1 - cos(45 degrees) gives about 0.29.
float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

EaseSineIn* EaseSineIn::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

// Playing this curve backwards gives the sine-out curve, hence the other class; null if the inner
// action has no reverse.
ActionInterval* EaseSineIn::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? static_cast<ActionInterval*>(EaseSineOut::create(back)) : nullptr;
}

}  // namespace g2d
