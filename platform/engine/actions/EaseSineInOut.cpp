/*
 * Eases both ends of a wrapped action with a cosine over half a turn.
 */
#include "platform/engine/actions/EaseSineInOut.h"

#include <cmath>
#include <numbers>

namespace g2d {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    EaseSineInOut* result = new EaseSineInOut();
    result->initWithAction(action);
    return autoreleased(result);
}

// The cosine runs from 1 to -1, which is shifted and scaled to 0 to 1; t 0.25 gives about 0.15.
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

// The curve is its own mirror image, so the same easing is reused.
ActionInterval* EaseSineInOut::reverse() const {
    ActionInterval* back = inner_ ? inner_->reverse() : nullptr;
    return back ? static_cast<ActionInterval*>(create(back)) : nullptr;
}

}  // namespace g2d
