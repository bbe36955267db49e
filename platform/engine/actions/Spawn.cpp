/*
 * Runs child actions together, each on its own clock, within a duration equal to the longest
 * child. Starting begins them all and clears their finished flags; update converts the shared
 * progress to seconds and then to each child's own progress. A child is stopped as soon as it
 * completes, and its flag keeps later updates and stop from touching it again.
 */
#include "platform/engine/actions/Spawn.h"

#include <algorithm>

#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"

namespace g2d {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    Spawn* spawn = new Spawn();
    spawn->initWithActions(actions);
    return autoreleased(spawn);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    G2D_ASSERT(!actions_.empty(), "a spawn with no actions");
    // Sized after the loop so that flags match the children kept, not the input, which may hold
    // nulls.
    finished_.assign(actions_.size(), 0);
    return ActionInterval::initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Children that completed were already stopped by update, so only those still running are
        // stopped here.
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = 1;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * duration_;
    // The target is checked before each child, so the loop ends if an earlier child's call clears
    // it.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        float length = actions_[i]->getDuration();
        // With children of 1 and 4 seconds, t = 0.5 is 2 seconds: the first is capped at 1 and
        // stops, the second gets 0.5. The length test avoids dividing by zero, and t >= 1 finishes
        // every remaining child despite rounding.
        float local = (t >= 1 || length <= 0) ? 1.0f : std::min(1.0f, now / length);
        actions_[i]->update(local);
        if (local >= 1) {
            actions_[i]->stop();
            finished_[i] = 1;
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const {
    // A shorter action, played backwards, must end with the others, so it waits first.
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        // In a spawn of 4 seconds, a child of 1 second waits 3 before running backwards. The
        // longest child has no wait and needs no sequence around it.
        float wait = duration_ - action->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), back) : back);
    }
    return createWithVector(reversed);
}

}  // namespace g2d
