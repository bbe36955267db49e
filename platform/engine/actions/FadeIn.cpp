/*
 * Sets opacity straight from progress, so a fade begins at 0 whatever the target had before.
 */
#include "platform/engine/actions/FadeIn.h"

#include <cmath>

#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/scene/Node.h"

namespace g2d {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new FadeIn();
    action->initWithDuration(duration);
    return autoreleased(action);
}

void FadeIn::update(float t) {
    // Rounds to the nearest step: t 0.5 is 127.5 and becomes 128.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(255 * t)));
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace g2d
