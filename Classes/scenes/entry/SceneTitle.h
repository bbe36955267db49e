#pragma once

#include "platform/engine/layer/Layer.h"

namespace g2d {
class Scene;
}

namespace KRV {

// The title screen, where a run logs in (and where a long absence restarts the game).
class SceneTitle : public g2d::Layer {
  public:
    // A new scene holding a new screen layer, already made the current layer.
    static g2d::Scene* scene();
    static SceneTitle* create();

  protected:
    SceneTitle() = default;
};

}  // namespace KRV
