#pragma once

#include <cstdint>

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Types.h"

namespace g2d {

// Shifts the target's colour by the given amounts (each channel stays within 0 to 255).
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  protected:
    TintBy() = default;

    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    Color3B from_;
};

}  // namespace g2d
