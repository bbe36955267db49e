/*
 * Starts the incoming scene one window height below its place: in a window 480 high it slides from
 * y -480 to 0.
 */
#include "platform/engine/scene/TransitionMoveInB.h"

namespace g2d {

TransitionMoveInB* TransitionMoveInB::create(float duration, Scene* scene) {
    TransitionMoveInB* transition = new TransitionMoveInB();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

Vec2 TransitionMoveInB::startOffset(const Size& window) const {
    return Vec2(0, -window.height);
}

}  // namespace g2d
