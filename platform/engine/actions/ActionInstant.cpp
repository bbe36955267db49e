/*
 * Applies an instant action's whole effect by updating with full progress on a step.
 */
#include "platform/engine/actions/ActionInstant.h"

namespace g2d {

void ActionInstant::step(float) {
    update(1);
}

}  // namespace g2d
