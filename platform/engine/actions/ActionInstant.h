#pragma once

#include "platform/engine/actions/FiniteTimeAction.h"

namespace g2d {

// An action that does its whole work in its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return true; }
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

  protected:
    ActionInstant() = default;
};

}  // namespace g2d
