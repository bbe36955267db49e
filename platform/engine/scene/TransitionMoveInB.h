#pragma once

#include "platform/engine/scene/TransitionMoveIn.h"

namespace g2d {

// The incoming scene moves in from the bottom.
class TransitionMoveInB : public TransitionMoveIn {
  public:
    static TransitionMoveInB* create(float duration, Scene* scene);

  protected:
    TransitionMoveInB() = default;
    Vec2 startOffset(const Size& window) const override;
};

}  // namespace g2d
