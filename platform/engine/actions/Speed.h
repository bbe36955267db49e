/*
 * Declares a wrapper that changes the rate at which another interval action advances.
 */
#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Runs an action faster or slower.
class Speed : public ActionInterval {
  public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Completion follows the inner action, since the wrapper's duration ignores speed. With no
    // inner action it is done at once.
    bool isDone() const override { return !inner_ || inner_->isDone(); }
    // Can be changed while running; the next step uses the new value.
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    Speed* clone() const override;
    Speed* reverse() const override;

  protected:
    Speed() = default;

    ActionInterval* inner_ = nullptr;
    float speed_ = 1;
};

}  // namespace g2d
