#pragma once

// Stand-in until the shop screen exists: the statics the reply handlers write.
namespace KRV {

class SceneShop {
  public:
    // The one-day double gold-pack offer is pending.
    static bool israndomTwiceEvent;
    // 0 gems, 1 wine, 2 other goods with battle coins.
    static int mode;
    // 1: opened as a sub-page of the calling screen.
    static int isPageLock;
    static void resetStatics();
};

}  // namespace KRV
