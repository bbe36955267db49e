/*
 * Starts the incoming scene one window height above its place: in a window 480 high it slides from
 * y 480 to 0.
 */
#include "platform/engine/scene/TransitionMoveInT.h"

namespace g2d {

TransitionMoveInT* TransitionMoveInT::create(float duration, Scene* scene) {
    TransitionMoveInT* transition = new TransitionMoveInT();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

Vec2 TransitionMoveInT::startOffset(const Size& window) const {
    return Vec2(0, window.height);
}

}  // namespace g2d
