#pragma once

#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// A starter-pack choice no road leads to: either pack leads to the card choice.
class SceneSelectStartPack : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneSelectStartPack";
    static g2d::Scene* scene();
    static SceneSelectStartPack* create();
    void onEnter() override;
    void cbPack(g2d::Ref* sender);

  protected:
    SceneSelectStartPack() = default;
};

}  // namespace KRV
