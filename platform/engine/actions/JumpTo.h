/*
 * Declares a JumpBy with a fixed end point in place of a fixed distance.
 */
#pragma once

#include "platform/engine/actions/JumpBy.h"

namespace g2d {

// Hops the target to a position.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    // The start is not known before running, so there is no reverse.
    JumpTo* reverse() const override { return nullptr; }

  protected:
    JumpTo() = default;

    Vec2 end_;
};

}  // namespace g2d
