/*
 * Wraps one interval action in an action that never reports itself done, so the wrapper itself
 * gives no signal to end and the repetition lasts until a caller stops it. The wrapped action may
 * be null.
 */
#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Runs an action again and again until stopped.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_; }

  protected:
    RepeatForever() = default;

    ActionInterval* inner_ = nullptr;
};

}  // namespace g2d
