/*
 * Hides the target in a single update, ignoring the progress value; its reverse is a new Show
 * action.
 */
#include "platform/engine/actions/Hide.h"

#include "platform/engine/actions/Show.h"
#include "platform/engine/scene/Node.h"

namespace g2d {

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace g2d
