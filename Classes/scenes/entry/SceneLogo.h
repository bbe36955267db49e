#pragma once

#include "platform/engine/layer/Layer.h"

namespace g2d {
class Scene;
}

namespace KRV {

// The logo screen, the first screen of every run.
class SceneLogo : public g2d::Layer {
  public:
    // A new scene holding a new screen layer, already made the current layer.
    static g2d::Scene* scene();
    static SceneLogo* create();

  protected:
    SceneLogo() = default;
};

}  // namespace KRV
