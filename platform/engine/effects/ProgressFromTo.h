#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

class ProgressTimer;

// Moves a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

  protected:
    ProgressFromTo() = default;

    float from_ = 0;
    float to_ = 0;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace g2d
