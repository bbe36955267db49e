#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Lowers the target's opacity from 255 to 0.
class FadeOut : public ActionInterval {
  public:
    static FadeOut* create(float duration);

    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    FadeOut() = default;
};

}  // namespace g2d
