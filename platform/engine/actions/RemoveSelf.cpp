/*
 * Detaches the target from its parent in one update, passing on the stored cleanup choice.
 */
#include "platform/engine/actions/RemoveSelf.h"

#include "platform/engine/scene/Node.h"

namespace g2d {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    return autoreleased(action);
}

void RemoveSelf::update(float) {
    // Kept as the last step, since removal may end this action's hold on the target.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

}  // namespace g2d
