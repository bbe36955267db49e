#include "ui/CallBackDummy.h"

namespace vu {

namespace {

CallBackDummy*& instanceSlot() {
    static CallBackDummy* dummy = nullptr;
    return dummy;
}

}  // namespace

CallBackDummy* CallBackDummy::instance() {
    CallBackDummy*& dummy = instanceSlot();
    if (!dummy) {
        dummy = new CallBackDummy();  // owned here, never autoreleased
        dummy->init();
    }
    return dummy;
}

void CallBackDummy::resetInstance() {
    CallBackDummy*& dummy = instanceSlot();
    if (dummy) dummy->release();
    dummy = nullptr;
}

void CallBackDummy::cbRemoveNode(g2d::Node* /*sender*/, void* data) {
    auto* node = static_cast<g2d::Node*>(data);
    if (!node) return;
    // Held while it goes, so the node is whole until every step has run.
    const g2d::RefPtr<g2d::Node> keep(node);
    node->removeAllChildrenWithCleanup(true);
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
}

void CallBackDummy::cbDoNothing(g2d::Ref* /*sender*/) {}

}  // namespace vu
