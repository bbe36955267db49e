/*
 * Wraps a call as an action: update goes through the virtual execute, so subclasses change only
 * how the call is made.
 */
#include "platform/engine/actions/CallFunc.h"

namespace g2d {

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector) {
    CallFunc* action = new CallFunc();
    action->setSelectorTarget(selectorTarget);
    action->selector_ = selector;
    return autoreleased(action);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = new CallFunc();
    action->function_ = std::move(function);
    return autoreleased(action);
}

// Gives up the reference taken through setSelectorTarget; actions made from a function have none.
CallFunc::~CallFunc() {
    if (selectorTarget_) selectorTarget_->release();
}

void CallFunc::update(float) {
    execute();
}

// The function wins over the selector; with neither set, nothing happens.
void CallFunc::execute() {
    if (function_) {
        function_();
    } else if (selectorTarget_ && selector_) {
        // Through locals: calling a member pointer on member operands trips a false sanitizer report.
        Ref* object = selectorTarget_;
        SEL_CallFunc method = selector_;
        (object->*method)();
    }
}

// Chooses the form in the same order as execute, so the copy makes the same call.
CallFunc* CallFunc::clone() const {
    return function_ ? create(function_) : create(selectorTarget_, selector_);
}

}  // namespace g2d
