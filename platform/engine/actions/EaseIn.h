#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace g2d {

// Starts slowly: progress is t to the power of the rate.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* action, float rate);

    float getRate() const { return rate_; }
    EaseIn* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    EaseIn() = default;
    float ease(float t) const override;

    float rate_ = 1;
};

}  // namespace g2d
