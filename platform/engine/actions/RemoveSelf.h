#pragma once

#include "platform/engine/actions/ActionInstant.h"

namespace g2d {

// Takes the target out of its parent (with cleanup by default, which also stops its actions).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;
    RemoveSelf* clone() const override;

  protected:
    RemoveSelf() = default;

    bool cleanup_ = true;
};

}  // namespace g2d
