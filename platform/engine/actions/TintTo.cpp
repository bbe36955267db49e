/*
 * Blends the target's colour channel by channel from the one read at the start to a fixed one.
 */
#include "platform/engine/actions/TintTo.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace g2d {
namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
    // Done in float because the difference may be negative: 100 to 50 at t = 0.5 gives 75. There
    // is no clamp, so t must stay within 0 to 1 for the result to fit a byte.
    float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::lround(value));
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    TintTo* action = new TintTo();
    action->initWithDuration(duration);
    action->to_ = Color3B(red, green, blue);
    return autoreleased(action);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
}

TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

}  // namespace g2d
