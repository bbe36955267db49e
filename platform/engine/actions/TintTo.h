#pragma once

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Types.h"

namespace g2d {

// Changes the target's colour from its current one to the given one.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }

  protected:
    TintTo() = default;

    Color3B to_;
    Color3B from_;
};

}  // namespace g2d
