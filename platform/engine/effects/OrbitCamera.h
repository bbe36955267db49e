#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Turns the camera around the target over the duration, drawn flat by Camera2D: the z angle runs
// from angleZ to angleZ + deltaAngleZ and the x angle likewise. The radius only sets the distance
// of a perspective view, which a flat view does not have, so it is kept but not shown.
class OrbitCamera : public ActionInterval {
  public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);

    void update(float t) override;
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;

    float getRadius() const { return radius_; }
    float getDeltaRadius() const { return deltaRadius_; }
    float getAngleZAt(float t) const { return angleZ_ + deltaAngleZ_ * t; }
    float getAngleXAt(float t) const { return angleX_ + deltaAngleX_ * t; }

  private:
    OrbitCamera() = default;

    float radius_ = 0, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0;
    float angleX_ = 0, deltaAngleX_ = 0;
};

}  // namespace g2d
