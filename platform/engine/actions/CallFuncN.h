#pragma once

#include <functional>

#include "platform/engine/actions/CallFunc.h"

namespace g2d {

// Calls a member of a target object, or a function, with the node that runs the action.
class CallFuncN : public CallFunc {
  public:
    static CallFuncN* create(Ref* selectorTarget, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);

    void execute() override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

  protected:
    CallFuncN() = default;

  private:
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> function_;
};

}  // namespace g2d
