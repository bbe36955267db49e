#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace g2d {

// Starts and ends slowly along half a sine wave.
class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    EaseSineInOut() = default;
    float ease(float t) const override;
};

}  // namespace g2d
