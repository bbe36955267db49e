#pragma once

#include "platform/engine/base/Forward.h"
#include "scenes/entry/StartPlaceholder.h"

namespace KRV {

// A placeholder after the starter card. No road leads here; a touch goes home.
class SceneShowSelectedStartCard : public StartPlaceholder {
  public:
    static constexpr const char* kName = "SceneShowSelectedStartCard";
    static g2d::Scene* scene();
    static SceneShowSelectedStartCard* create();

  protected:
    SceneShowSelectedStartCard() : StartPlaceholder("show selected start card") {}
};

}  // namespace KRV
