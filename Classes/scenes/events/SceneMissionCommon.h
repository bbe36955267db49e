#pragma once

// Stand-in until the social-event mission screen exists: the page the notices' banners open it on.
namespace KRV {

class SceneMissionCommon {
  public:
    // 0 the page-like mission, 1 the friend-invite mission.
    static int mode;
    static void resetStatics();
};

}  // namespace KRV
