/*
 * Plays child actions in order on one shared timeline. Initialising keeps a reference to each
 * non-null child and records its end time; update turns overall progress into seconds and feeds
 * the child that covers that moment. Children are started only when their turn comes, and the
 * current index and started flag tell stop whether one is still open.
 */
#include "platform/engine/actions/Sequence.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace g2d {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* sequence = new Sequence();
    sequence->initWithActions(actions);
    return autoreleased(sequence);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        actions_.push_back(action);
        total += action->getDuration();
        // Running totals: durations 1 and 2 give ends 1 and 3, so an entry's start is the end
        // before it.
        ends_.push_back(total);
    }
    G2D_ASSERT(!actions_.empty(), "a sequence with no actions");
    return ActionInterval::initWithDuration(total);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier children were stopped as they completed and later ones have not started, so only the
    // current one can need stopping.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float now = t * duration_;
    // One large step may complete several children. The target is tested again on each pass in
    // case a child's call has cleared it.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        float begin = current_ == 0 ? 0 : ends_[current_ - 1];
        float end = ends_[current_];
        // With ends 1 and 3, t = 0.5 is 1.5 seconds: the first child is finished, and the second
        // gets 0.5 / 2 = 0.25. At t = 1 the rest are completed whatever the rounding of now.
        if (t < 1 && now < end) {
            action->update(std::clamp((now - begin) / (end - begin), 0.0f, 1.0f));
            return;
        }
        action->update(1);
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

}  // namespace g2d
