#pragma once

#include "platform/engine/scene/TransitionScene.h"

namespace g2d {

// The incoming scene slides in over the outgoing one from off the window, slowing at the end.
class TransitionMoveIn : public TransitionScene {
  protected:
    TransitionMoveIn() = default;
    void startTransition() override;
    // Where the incoming scene starts, one window away from its place.
    virtual Vec2 startOffset(const Size& window) const = 0;
};

}  // namespace g2d
