#pragma once

#include "platform/engine/scene/TransitionMoveIn.h"

namespace g2d {

// The incoming scene moves in from the left.
class TransitionMoveInL : public TransitionMoveIn {
  public:
    static TransitionMoveInL* create(float duration, Scene* scene);

  protected:
    TransitionMoveInL() = default;
    Vec2 startOffset(const Size& window) const override;
};

}  // namespace g2d
