#pragma once

#include "platform/engine/scene/TransitionMoveIn.h"

namespace g2d {

// The incoming scene moves in from the right.
class TransitionMoveInR : public TransitionMoveIn {
  public:
    static TransitionMoveInR* create(float duration, Scene* scene);

  protected:
    TransitionMoveInR() = default;
    Vec2 startOffset(const Size& window) const override;
};

}  // namespace g2d
