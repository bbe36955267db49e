#pragma once

#include "scenes/battle/ScenePopupMode.h"

namespace KRV {

// The hell-gate introduction, in front of the hub until "nopopup_hellgate" is set.
class ScenePopupHellGate : public ScenePopupMode {
  public:
    static g2d::Scene* scene();
    static ScenePopupHellGate* create();

  protected:
    ScenePopupHellGate() : ScenePopupMode(hellGatePage()) {}
};

}  // namespace KRV
