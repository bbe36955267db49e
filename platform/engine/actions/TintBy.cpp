/*
 * Shifts the target's colour by signed amounts, computing each update from the colour read at the
 * start.
 */
#include "platform/engine/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Node.h"

namespace g2d {
namespace {

uint8_t shift(uint8_t from, int16_t delta, float t) {
    // Rounded and clamped in a wide type before narrowing: 200 shifted by 100 gives 300, held at
    // 255, where a bare cast would wrap to 44.
    long value = std::lround(static_cast<float>(from) + static_cast<float>(delta) * t);
    return static_cast<uint8_t>(std::clamp(value, 0L, 255L));
}

}  // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    TintBy* action = new TintBy();
    action->initWithDuration(duration);
    action->deltaR_ = deltaRed;
    action->deltaG_ = deltaGreen;
    action->deltaB_ = deltaBlue;
    return autoreleased(action);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor(
        Color3B(shift(from_.r, deltaR_, t), shift(from_.g, deltaG_, t), shift(from_.b, deltaB_, t)));
}

TintBy* TintBy::clone() const {
    return create(duration_, deltaR_, deltaG_, deltaB_);
}

TintBy* TintBy::reverse() const {
    // Negation widens to int, hence the casts. Where clamping took effect the reverse does not
    // restore the colour: 200 + 100 stops at 255, then goes to 155.
    return create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                  static_cast<int16_t>(-deltaB_));
}

}  // namespace g2d
