/*
 * Sets opacity from the remaining progress, so a fade begins at 255 whatever the target had
 * before.
 */
#include "platform/engine/actions/FadeOut.h"

#include <cmath>

#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/scene/Node.h"

namespace g2d {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new FadeOut();
    action->initWithDuration(duration);
    return autoreleased(action);
}

void FadeOut::update(float t) {
    // At t 0.25 the value is 191.25, which rounds to 191.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(255 * (1 - t))));
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace g2d
