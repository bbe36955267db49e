#pragma once

#include "platform/engine/actions/ScaleTo.h"

namespace g2d {

// Multiplies the target's scale by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

  protected:
    ScaleBy() = default;
};

}  // namespace g2d
