#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace g2d {

// Ends slowly along a quarter sine wave.
class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    EaseSineOut() = default;
    float ease(float t) const override;
};

}  // namespace g2d
