/*
 * Declares an instant action whose reverse has another type, so reverse returns the common base
 * ActionInstant.
 */
#pragma once

#include "platform/engine/actions/ActionInstant.h"

namespace g2d {

// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

  protected:
    Hide() = default;
};

}  // namespace g2d
