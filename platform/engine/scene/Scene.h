#pragma once

#include "platform/engine/scene/Node.h"

namespace g2d {

// Root of a screen's node tree: window-sized, positioned by its origin.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene();
};

}  // namespace g2d
