#pragma once

#include <string>

#include "frame/SceneTabMenuBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// The stand-in of a menu screen that is not built yet: an empty menu page named and titled after the
// screen, so the frame's navigation leads somewhere the player can come back from.
class SceneMenuStandIn : public SceneTabMenuBase {
  public:
    // A new scene holding the page, made the current layer; the popup stack holds only it.
    static g2d::Scene* scene(const std::string& screenName);
    static SceneMenuStandIn* create(const std::string& screenName);

    void onEnter() override;

  protected:
    SceneMenuStandIn() = default;
};

}  // namespace KRV
