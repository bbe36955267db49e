#pragma once

#include "platform/engine/effects/ProgressFromTo.h"

namespace g2d {

// Moves a progress timer's percentage from wherever it is to a value.
class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override { return nullptr; }

  private:
    ProgressTo() = default;
};

}  // namespace g2d
