#pragma once

#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// The starter-card choice no road leads to: it draws nothing, and its card handler does nothing.
class SceneSelectStartCard : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneSelectStartCard";
    static g2d::Scene* scene();
    static SceneSelectStartCard* create();
    void onEnter() override;
    void cbCard(g2d::Ref* sender);

  protected:
    SceneSelectStartCard() = default;
};

}  // namespace KRV
