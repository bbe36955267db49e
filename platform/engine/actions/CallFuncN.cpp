/*
 * Passes the running node to the call by overriding execute, which the inherited update invokes.
 */
#include "platform/engine/actions/CallFuncN.h"

namespace g2d {

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CallFuncN selector) {
    CallFuncN* action = new CallFuncN();
    action->setSelectorTarget(selectorTarget);
    action->selector_ = selector;
    return autoreleased(action);
}

// Leaves selectorTarget_ null, so there is no object for the base destructor to release.
CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    CallFuncN* action = new CallFuncN();
    action->function_ = std::move(function);
    return autoreleased(action);
}

// Uses this class's own selector_ and function_, not the private members of the same names in
// CallFunc.
void CallFuncN::execute() {
    if (function_) {
        function_(target_);
    } else if (selectorTarget_ && selector_) {
        // Through locals: calling a member pointer on member operands trips a false sanitizer report.
        Ref* object = selectorTarget_;
        SEL_CallFuncN method = selector_;
        Node* node = target_;
        (object->*method)(node);
    }
}

CallFuncN* CallFuncN::clone() const {
    return function_ ? create(function_) : create(selectorTarget_, selector_);
}

}  // namespace g2d
