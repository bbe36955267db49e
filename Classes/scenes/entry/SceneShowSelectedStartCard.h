#pragma once

#include <vector>

#include "platform/engine/layer/Layer.h"

namespace g2d {
class Scene;
class Touch;
}  // namespace g2d

namespace KRV {

// A placeholder after the starter card: a line of text; any touch goes home.
class SceneShowSelectedStartCard : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneShowSelectedStartCard";
    static g2d::Scene* scene();
    static SceneShowSelectedStartCard* create();
    void onEnter() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

  protected:
    SceneShowSelectedStartCard() = default;
};

}  // namespace KRV
