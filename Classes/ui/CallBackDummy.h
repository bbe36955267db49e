#pragma once

#include "platform/engine/scene/Node.h"

namespace vu {

// A node that is never shown, kept for the whole run as the target of one-shot delayed calls and
// of buttons that must swallow a tap.
class CallBackDummy : public g2d::Node {
  public:
    static CallBackDummy* instance();
    // Drops the node (tests); the next instance() builds a new one.
    static void resetInstance();

    // Removes the node given as the call's data from the stage, with its children, actions and timers.
    void cbRemoveNode(g2d::Node* sender, void* data);
    void cbDoNothing(g2d::Ref* sender);

  private:
    CallBackDummy() = default;
};

}  // namespace vu
