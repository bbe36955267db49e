#pragma once

#include "frame/SceneBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// The new-account screen, for a device without a stored account key. For now a plain screen named
// after it: the road from the intro ends here until the account is made here.
class SceneNewGame : public SceneBase {
  public:
    static constexpr const char* kName = "SceneNewGame";

    // A new scene holding a new screen layer, made the current layer; the popup stack holds only it.
    static g2d::Scene* scene();
    static SceneNewGame* create();

  protected:
    SceneNewGame() = default;
};

}  // namespace KRV
