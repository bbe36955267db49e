#pragma once

#include "frame/SceneTabMenuBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// The home screen, the root of the page history. For now a bare menu page: the top bar, the tab bar
// with the home tab lit, the more-menu and the stamina clock, with nothing between the bars.
class SceneMyPage : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMyPage";

    // A new scene holding a new screen layer, made the current layer; the popup stack holds only it.
    static g2d::Scene* scene();
    static SceneMyPage* create();

    void onEnter() override;

  protected:
    SceneMyPage() = default;
};

}  // namespace KRV
