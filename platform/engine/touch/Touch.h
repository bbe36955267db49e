#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

namespace g2d {

// One finger on the screen. Locations are kept both in design points (y up, what the game
// uses) and as the raw screen pixels the host reported (y down).
class Touch : public Ref {
  public:
    static Touch* create(int id);
    // Owned by the caller's single reference (no autorelease), for holders like the dispatcher.
    explicit Touch(int id) : id_(id) {}

    int getID() const { return id_; }

    // Design points.
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // Screen pixels as the host gave them.
    const Vec2& getLocationInView() const { return screenLocation_; }
    const Vec2& getPreviousLocationInView() const { return previousScreenLocation_; }
    const Vec2& getStartLocationInView() const { return startScreenLocation_; }

    // The first call places the touch; later calls move it and keep the old place as previous.
    void setTouchInfo(const Vec2& screenLocation, const Vec2& designLocation);

  private:
    int id_;
    bool placed_ = false;
    Vec2 location_, previousLocation_, startLocation_;
    Vec2 screenLocation_, previousScreenLocation_, startScreenLocation_;
};

}  // namespace g2d
