#pragma once

#include "frame/SceneBase.h"

namespace g2d {
class Scene;
}

namespace KRV {

// Stand-in until the attendance page exists: the road through it goes straight on to the home screen.
class SceneAttendance : public SceneBase {
  public:
    static constexpr const char* kName = "SceneAttendance";

    static g2d::Scene* scene();
    static SceneAttendance* create();

    void onEnter() override;

  protected:
    SceneAttendance() = default;
};

}  // namespace KRV
