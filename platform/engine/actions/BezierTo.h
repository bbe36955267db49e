#pragma once

#include "platform/engine/actions/BezierBy.h"

namespace g2d {

// Moves the target along a cubic curve given in its parent's space.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

  protected:
    BezierTo() = default;

    BezierConfig absolute_;
};

}  // namespace g2d
