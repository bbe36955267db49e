#pragma once

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Types.h"

namespace g2d {

// A cubic curve from the start through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Moves the target along a cubic curve given relative to its start.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

  protected:
    BezierBy() = default;

    BezierConfig config_;
    Vec2 start_;
};

}  // namespace g2d
