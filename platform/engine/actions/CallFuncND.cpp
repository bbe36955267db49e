/*
 * Passes the running node and a stored pointer to the call, through the execute hook that
 * CallFunc::update invokes.
 */
#include "platform/engine/actions/CallFuncND.h"

namespace g2d {

// The target object is retained, but data is kept as a bare pointer and must stay valid for as
// long as the call may use it.
CallFuncND* CallFuncND::create(Ref* selectorTarget, SEL_CallFuncND selector, void* data) {
    CallFuncND* action = new CallFuncND();
    action->setSelectorTarget(selectorTarget);
    action->selector_ = selector;
    action->data_ = data;
    return autoreleased(action);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
    CallFuncND* action = new CallFuncND();
    action->function_ = std::move(function);
    action->data_ = data;
    return autoreleased(action);
}

void CallFuncND::execute() {
    if (function_) {
        function_(target_, data_);
    } else if (selectorTarget_ && selector_) {
        // Through locals: calling a member pointer on member operands trips a false sanitizer report.
        Ref* object = selectorTarget_;
        SEL_CallFuncND method = selector_;
        Node* node = target_;
        (object->*method)(node, data_);
    }
}

// The copy shares data_ with this action; what it points to is not duplicated.
CallFuncND* CallFuncND::clone() const {
    return function_ ? create(function_, data_) : create(selectorTarget_, selector_, data_);
}

}  // namespace g2d
