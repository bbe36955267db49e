#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Hides and shows the target a number of times; its visibility is restored when the action stops.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, unsigned int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

  protected:
    Blink() = default;

    unsigned int times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace g2d
