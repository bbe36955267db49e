#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Runs an action with its progress bent by an easing curve.
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

  protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    // Eased progress for t in [0, 1], 0 at 0 and 1 at 1.
    virtual float ease(float t) const = 0;

    ActionInterval* inner_ = nullptr;
};

}  // namespace g2d
