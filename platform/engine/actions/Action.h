#pragma once

#include "platform/engine/base/Ref.h"

namespace g2d {

class Node;

// Base of every action: something a node runs over time through the action manager.
// The manager calls startWithTarget once, then step(dt) every frame until isDone, then stop.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy, not started (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one, or nullptr when there is none (autoreleased).
    virtual Action* reverse() const;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt);
    // Progress from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace g2d
