#pragma once

#include "platform/engine/scene/TransitionMoveIn.h"

namespace g2d {

// The incoming scene moves in from the top.
class TransitionMoveInT : public TransitionMoveIn {
  public:
    static TransitionMoveInT* create(float duration, Scene* scene);

  protected:
    TransitionMoveInT() = default;
    Vec2 startOffset(const Size& window) const override;
};

}  // namespace g2d
