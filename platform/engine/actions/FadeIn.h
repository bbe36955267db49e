#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Raises the target's opacity from 0 to 255.
class FadeIn : public ActionInterval {
  public:
    static FadeIn* create(float duration);

    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;

  protected:
    FadeIn() = default;
};

}  // namespace g2d
