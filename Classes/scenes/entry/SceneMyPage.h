#pragma once

#include "frame/SceneBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// The home screen. For now a plain screen named after it, where the start road arrives once the
// resources and tables are in place.
class SceneMyPage : public SceneBase {
  public:
    static constexpr const char* kName = "SceneMyPage";

    // A new scene holding a new screen layer, made the current layer; the popup stack holds only it.
    static g2d::Scene* scene();
    static SceneMyPage* create();

  protected:
    SceneMyPage() = default;
};

}  // namespace KRV
