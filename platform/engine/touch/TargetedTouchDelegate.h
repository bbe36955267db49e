#pragma once

#include "platform/engine/base/Types.h"

namespace g2d {

class Touch;

// Receives touches one at a time. A handler claims a touch by returning true from
// ccTouchBegan; only claimed touches bring it their moves, end or cancel.
class TargetedTouchDelegate {
  public:
    virtual ~TargetedTouchDelegate() = default;

    virtual bool ccTouchBegan(Touch* touch) = 0;
    virtual void ccTouchMoved(Touch* touch) { (void)touch; }
    virtual void ccTouchEnded(Touch* touch) { (void)touch; }
    virtual void ccTouchCancelled(Touch* touch) { (void)touch; }

    // Whether a touch beginning at this point (world space) would be claimed now, asked without
    // touching anything; false for handlers that do not say.
    virtual bool claimsTouchAt(const Vec2& location) const {
        (void)location;
        return false;
    }
};

}  // namespace g2d
