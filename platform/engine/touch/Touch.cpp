/*
 * Creates touches and records where they are, shifting the current place to the previous one on
 * each update after the first.
 */
#include "platform/engine/touch/Touch.h"

namespace g2d {

Touch* Touch::create(int id) {
    auto* touch = new Touch(id);
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(const Vec2& screenLocation, const Vec2& designLocation) {
    if (!placed_) {
        placed_ = true;
        // Previous starts equal to current, so getDelta() is zero until the second call: (10, 20)
        // then (13, 25) gives (3, 5).
        startLocation_ = previousLocation_ = designLocation;
        startScreenLocation_ = previousScreenLocation_ = screenLocation;
    } else {
        previousLocation_ = location_;
        previousScreenLocation_ = screenLocation_;
    }
    location_ = designLocation;
    screenLocation_ = screenLocation;
}

}  // namespace g2d
