#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  protected:
    RotateBy() = default;

    float angle_ = 0;
    float start_ = 0;
};

}  // namespace g2d
