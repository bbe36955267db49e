/*
 * Starts the incoming scene one window width left of its place: in a window 800 wide it slides
 * from x -800 to 0.
 */
#include "platform/engine/scene/TransitionMoveInL.h"

namespace g2d {

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene) {
    TransitionMoveInL* transition = new TransitionMoveInL();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

Vec2 TransitionMoveInL::startOffset(const Size& window) const {
    return Vec2(-window.width, 0);
}

}  // namespace g2d
