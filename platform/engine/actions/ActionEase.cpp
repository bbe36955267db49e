/*
 * Drives an inner interval action through update alone, with progress passed through ease first;
 * the inner action's own step and elapsed time are not used.
 */
#include "platform/engine/actions/ActionEase.h"

#include "platform/engine/base/Log.h"

namespace g2d {

bool ActionEase::initWithAction(ActionInterval* action) {
    G2D_ASSERT(action != nullptr, "an ease with no action");
    safeAssign(inner_, action);
    // Taking over the inner duration makes both span the same time; a null action gives 0.
    return ActionInterval::initWithDuration(action ? action->getDuration() : 0);
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (inner_) inner_->update(ease(t));
}

}  // namespace g2d
