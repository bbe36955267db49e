/*
 * Flips the target's visibility, reading its present state at each update, so a second update
 * undoes the first.
 */
#include "platform/engine/actions/ToggleVisibility.h"

#include "platform/engine/scene/Node.h"

namespace g2d {

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

ActionInstant* ToggleVisibility::reverse() const {
    // Flipping twice restores the state, so the reverse is another toggle.
    return ToggleVisibility::create();
}

}  // namespace g2d
