#pragma once

#include <functional>

#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/base/Selectors.h"

namespace g2d {

// Calls a member of a target object, or a function. The target object is retained by the action.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;

    void update(float t) override;
    // Runs the call; subclasses pass the node along.
    virtual void execute();
    Ref* getSelectorTarget() const { return selectorTarget_; }
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

  protected:
    CallFunc() = default;
    void setSelectorTarget(Ref* target) { safeAssign(selectorTarget_, target); }

    Ref* selectorTarget_ = nullptr;

  private:
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> function_;
};

}  // namespace g2d
