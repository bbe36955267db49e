/*
 * Turns elapsed action time into a sprite's displayed frame. Creation derives the duration and a
 * table of frame starts from the animation; starting binds the sprite, each update looks the time
 * up in that table, and stopping puts the remembered frame back. The table is built once, so the
 * animation's frame list must not shrink while the action uses it.
 */
#include "platform/engine/sprite/Animate.h"

#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/Sprite.h"

namespace g2d {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    auto* action = new Animate();
    action->initWithAnimation(animation);
    action->autorelease();
    return action;
}

Animate::~Animate() = default;

bool Animate::initWithAnimation(Animation* animation) {
    animation_ = animation;
    // A loop count of 0 counts as 1, here and in update, so duration and passes agree.
    initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
    float total = animation->getTotalDelayUnits();
    float start = 0;
    frameStarts_.clear();
    for (const Animation::Frame& frame : animation->getFrames()) {
        // Starts are fractions of one pass: delays 1, 2, 1 give 0, 0.25, 0.75. A zero total would
        // divide by zero, so each start becomes 0.
        frameStarts_.push_back(total > 0 ? start / total : 0);
        start += frame.delayUnits;
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: the target is not a sprite");
    // Taken before the first update changes the sprite; null means stop has nothing to restore.
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getDisplayFrame() : nullptr;
    // No real index matches this value, so the first update after a start sets its frame, even
    // frame 0.
    shownFrame_ = static_cast<size_t>(-1);
}

// Picks the last frame whose start is not past the fraction: with starts 0, 0.25, 0.75, a fraction
// of 0.5 gives 1. Where starts are equal, the later frame wins, so a frame of zero delay is
// skipped.
size_t Animate::frameIndexAt(float fraction) const {
    size_t index = 0;
    for (size_t i = 0; i < frameStarts_.size(); ++i)
        if (frameStarts_[i] <= fraction) index = i;
    return index;
}

void Animate::update(float t) {
    if (!sprite_ || frameStarts_.empty()) return;
    float loops = static_cast<float>(std::max(1u, animation_->getLoops()));
    // With 3 loops, t = 0.5 is 1.5 passes, which is halfway through the second pass.
    float passes = t * loops;
    // The very end shows the last frame rather than wrapping to the first.
    float fraction = t >= 1 ? 1 : passes - std::floor(passes);
    size_t index = t >= 1 ? frameStarts_.size() - 1 : frameIndexAt(fraction);
    // Skips touching the sprite while the same frame stays due.
    if (index == shownFrame_) return;
    shownFrame_ = index;
    sprite_->setDisplayFrame(animation_->getFrames()[index].spriteFrame.get());
}

void Animate::stop() {
    // Must come before the sprite pointer is cleared below.
    if (sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    // The copy gets its own animation, so later changes to one's loops or delays leave the other
    // alone.
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    return create(animation_->reversed());
}

}  // namespace g2d
