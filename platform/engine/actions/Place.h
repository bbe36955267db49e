#pragma once

#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/base/Types.h"

namespace g2d {

// Puts the target at a position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);

    void update(float t) override;
    Place* clone() const override;

  protected:
    Place() = default;

    Vec2 position_;
};

}  // namespace g2d
