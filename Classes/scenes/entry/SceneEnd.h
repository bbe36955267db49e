#pragma once

#include <vector>

#include "platform/engine/layer/Layer.h"

namespace g2d {
class Scene;
class Touch;
}  // namespace g2d

namespace KRV {

// An end placeholder: a line of text; any touch goes home.
class SceneEnd : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneEnd";
    static g2d::Scene* scene();
    static SceneEnd* create();
    void onEnter() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

  protected:
    SceneEnd() = default;
};

}  // namespace KRV
