#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace g2d {

// Starts and ends slowly, with the curve of the rate on each half.
class EaseInOut : public ActionEase {
  public:
    static EaseInOut* create(ActionInterval* action, float rate);

    float getRate() const { return rate_; }
    EaseInOut* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    EaseInOut() = default;
    float ease(float t) const override;

    float rate_ = 1;
};

}  // namespace g2d
