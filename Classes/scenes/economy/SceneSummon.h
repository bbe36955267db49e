#pragma once

// Stand-in until the summon screen exists: the page the menu frame opens it on.
namespace KRV {

class SceneSummon {
  public:
    // 0 card summon, 1 equipment summon, 2 special offers.
    static int mode;
    static void resetStatics();
};

}  // namespace KRV
