#pragma once

namespace g2d {
class Scene;
}

// Stand-in until the shop screen exists: the statics the reply handlers and the screens that open
// the shop read and write.
namespace KRV {

class SceneShop {
  public:
    // The one-day double gold-pack offer is pending.
    static bool israndomTwiceEvent;
    // 0 gems, 1 wine, 2 other goods with battle coins.
    static int mode;
    // 1: opened as a sub-page of the calling screen.
    static int isPageLock;
    // The reward screen was opened by a shop purchase: a rare card revealed there is offered as a match.
    static bool isShopReward;
    // The live shop screen, or none (none while the shop is a stand-in).
    static SceneShop* staticSceneShop;
    static void resetStatics();

    // The shop page for `mode`.
    static g2d::Scene* scene();
    // The offer wall's end: an OK dialog with the gems earned, on the current layer.
    static void freeGemDialogEnd(int gems);
};

}  // namespace KRV
