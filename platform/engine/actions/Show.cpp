/*
 * Makes the target visible when updated, ignoring the progress value, and pairs with Hide as its
 * reverse.
 */
#include "platform/engine/actions/Show.h"

#include "platform/engine/actions/Hide.h"
#include "platform/engine/scene/Node.h"

namespace g2d {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

}  // namespace g2d
