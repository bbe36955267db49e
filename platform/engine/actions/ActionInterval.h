#pragma once

#include "platform/engine/actions/FiniteTimeAction.h"

namespace g2d {

// An action spread over its duration: each step adds dt to the elapsed time and updates with
// elapsed / duration, clamped to [0, 1]. A zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);
    float getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

  protected:
    ActionInterval() = default;

    float elapsed_ = 0;
};

}  // namespace g2d
