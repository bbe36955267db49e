#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace g2d {

// Starts slowly along a quarter sine wave.
class EaseSineIn : public ActionEase {
  public:
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    EaseSineIn() = default;
    float ease(float t) const override;
};

}  // namespace g2d
