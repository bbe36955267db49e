#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Waits; used between the steps of a sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);

    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }

  protected:
    DelayTime() = default;
};

}  // namespace g2d
