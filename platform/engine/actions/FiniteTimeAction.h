#pragma once

#include "platform/engine/actions/Action.h"

namespace g2d {

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration > 0 ? duration : 0; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

}  // namespace g2d
