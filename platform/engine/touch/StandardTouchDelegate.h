#pragma once

#include <vector>

namespace g2d {

class Touch;

// Receives all the touches of one event that no swallowing targeted handler took.
class StandardTouchDelegate {
  public:
    virtual ~StandardTouchDelegate() = default;

    virtual void ccTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void ccTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void ccTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void ccTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

}  // namespace g2d
