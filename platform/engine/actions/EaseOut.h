#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace g2d {

// Ends slowly: progress is t to the power of one over the rate.
class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* action, float rate);

    float getRate() const { return rate_; }
    EaseOut* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    EaseOut() = default;
    float ease(float t) const override;

    float rate_ = 1;
};

}  // namespace g2d
