/*
 * Supplies the defaults an action inherits: no reverse, no work per step, and the target
 * bookkeeping.
 */
#include "platform/engine/actions/Action.h"

namespace g2d {

Action* Action::reverse() const {
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    // originalTarget_ stays set, because ActionManager::removeAction finds the entry by it.
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace g2d
