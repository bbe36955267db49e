#pragma once

#include "platform/engine/scene/Node.h"

namespace KRV {

// Common base of the master records and the holdings: an engine node, so they share the engine's
// reference counting with the pictures and screens that hold them.
class Model : public g2d::Node {
  public:
    Model() = default;
    ~Model() override = default;
};

}  // namespace KRV
