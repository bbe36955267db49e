#pragma once

#include <string>

namespace g2d {
class Scene;
}

namespace KRV {

// The world-boss result. Until its screen lands it opens its page stand-in; its reward texts are the
// shared ones.
class SceneHellBossResult {
  public:
    static g2d::Scene* scene();

    static std::string getRewardString(int kind, int value);
    // The short grade form.
    static std::string getRewardCard(int code);
};

}  // namespace KRV
