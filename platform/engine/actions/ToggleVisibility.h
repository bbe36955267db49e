/*
 * Declares an instant action that flips visibility; unlike showing or hiding, its result depends
 * on the target's state when it runs.
 */
#pragma once

#include "platform/engine/actions/ActionInstant.h"

namespace g2d {

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();

    void update(float t) override;
    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;

  protected:
    ToggleVisibility() = default;
};

}  // namespace g2d
