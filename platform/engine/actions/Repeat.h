/*
 * Declares a repeat that holds a reference to its inner action and tracks its runs.
 */
#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

  protected:
    Repeat() = default;

    // Retained by create and released in the destructor.
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 1;
    // Runs finished since the last start.
    unsigned int completed_ = 0;
    // True between a start of the inner action and its matching stop.
    bool innerRunning_ = false;
};

}  // namespace g2d
