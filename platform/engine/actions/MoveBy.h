#pragma once

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Types.h"

namespace g2d {

// Moves the target by a distance over the duration.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    MoveBy() = default;

    Vec2 delta_;
    Vec2 start_;
};

}  // namespace g2d
