/*
 * Lets time pass without touching the target: only the duration is set, and update is empty.
 */
#include "platform/engine/actions/DelayTime.h"

namespace g2d {

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace g2d
