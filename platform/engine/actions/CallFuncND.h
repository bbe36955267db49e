#pragma once

#include <functional>

#include "platform/engine/actions/CallFunc.h"

namespace g2d {

// Calls a member of a target object, or a function, with the node that runs the action and a
// pointer given at creation (not owned).
class CallFuncND : public CallFunc {
  public:
    static CallFuncND* create(Ref* selectorTarget, SEL_CallFuncND selector, void* data);
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);

    void execute() override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }

  protected:
    CallFuncND() = default;

  private:
    SEL_CallFuncND selector_ = nullptr;
    std::function<void(Node*, void*)> function_;
    void* data_ = nullptr;
};

}  // namespace g2d
