#pragma once

#include <cstdint>

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Changes the target's opacity from its current value to the given one.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }

  protected:
    FadeTo() = default;

    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

}  // namespace g2d
