#pragma once

#include "platform/engine/actions/MoveBy.h"

namespace g2d {

// Moves the target to a position over the duration.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

  protected:
    MoveTo() = default;

    Vec2 end_;
};

}  // namespace g2d
