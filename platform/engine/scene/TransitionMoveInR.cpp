/*
 * Starts the incoming scene one window width right of its place: in a window 800 wide it slides
 * from x 800 to 0.
 */
#include "platform/engine/scene/TransitionMoveInR.h"

namespace g2d {

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene) {
    TransitionMoveInR* transition = new TransitionMoveInR();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

Vec2 TransitionMoveInR::startOffset(const Size& window) const {
    return Vec2(window.width, 0);
}

}  // namespace g2d
