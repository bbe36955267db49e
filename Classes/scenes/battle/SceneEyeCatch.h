#pragma once

#include "frame/SceneBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// Stand-in until the loading page exists: mode 0 is the page before a battle, which opens the battle
// after a second; mode 1, the chapter title, leads on to the land map.
class SceneEyeCatch : public SceneBase {
  public:
    static constexpr const char* kName = "SceneEyeCatch";
    static constexpr int MODE_BATTLE = 0;
    static constexpr int MODE_CHAPTER = 1;
    static constexpr float kBattleDelay = 1.0f;

    static int mode;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneEyeCatch* create();

    void onEnter() override;

  protected:
    SceneEyeCatch() = default;

  private:
    void goOn(float dt);
};

}  // namespace KRV
