/*
 * Declares an instant action that shows its target; its reverse has the base type because it is a
 * different class.
 */
#pragma once

#include "platform/engine/actions/ActionInstant.h"

namespace g2d {

// Makes the target visible.
class Show : public ActionInstant {
  public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

  protected:
    Show() = default;
};

}  // namespace g2d
