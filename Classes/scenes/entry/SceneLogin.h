#pragma once

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// A log-in form no road leads to: it draws its texts and two buttons, neither of which does anything.
class SceneLogin : public SceneBase {
  public:
    static constexpr const char* kName = "SceneLogin";
    static g2d::Scene* scene();
    static SceneLogin* create();
    void onEnter() override;
    void cbButton(g2d::Ref* sender);

  protected:
    SceneLogin() = default;
};

}  // namespace KRV
