/*
 * Drives a node's camera turn from the action's progress. Each update computes both angles
 * linearly from their start and delta and hands them to Camera2D, so no state builds up between
 * steps. Copies and reversed actions are built from the stored parameters through create.
 */
#include "platform/engine/effects/OrbitCamera.h"

#include "platform/engine/effects/Camera2D.h"

namespace g2d {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera();
    action->initWithDuration(duration);
    action->radius_ = radius;
    action->deltaRadius_ = deltaRadius;
    action->angleZ_ = angleZ;
    action->deltaAngleZ_ = deltaAngleZ;
    action->angleX_ = angleX;
    action->deltaAngleX_ = deltaAngleX;
    action->autorelease();
    return action;
}

void OrbitCamera::update(float t) {
    Camera2D::turnNode(getTarget(), getAngleZAt(t), getAngleXAt(t));
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

OrbitCamera* OrbitCamera::reverse() const {
    // Starts at the old end and negates the deltas: a z angle from 30 with delta 60 becomes one
    // from 90 with delta -60, ending at 30.
    return create(duration_, radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_, -deltaAngleZ_,
                  angleX_ + deltaAngleX_, -deltaAngleX_);
}

}  // namespace g2d
