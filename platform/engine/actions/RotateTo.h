#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }

  protected:
    RotateTo() = default;

    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace g2d
