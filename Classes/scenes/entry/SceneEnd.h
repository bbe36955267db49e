#pragma once

#include "platform/engine/base/Forward.h"
#include "scenes/entry/StartPlaceholder.h"

namespace KRV {

// An end placeholder. No road leads here; a touch goes home.
class SceneEnd : public StartPlaceholder {
  public:
    static constexpr const char* kName = "SceneEnd";
    static g2d::Scene* scene();
    static SceneEnd* create();

  protected:
    SceneEnd() : StartPlaceholder("end") {}
};

}  // namespace KRV
