#pragma once

#include "scenes/battle/ScenePopupMode.h"

namespace KRV {

// The player-against-player introduction, in front of the lobby until "nopopup_battle" is set.
class ScenePopupBattle : public ScenePopupMode {
  public:
    static g2d::Scene* scene();
    static ScenePopupBattle* create();

  protected:
    ScenePopupBattle() : ScenePopupMode(battlePage()) {}
};

}  // namespace KRV
