#pragma once

#include "data/model/CardModel.h"

// Stand-in until the evolution screen exists: the statics the reply handlers write.
namespace KRV {

class SceneInvolve {
  public:
    // The result card of the last evolution or limit break, for the result animation.
    static CardModel involveCardModel;
    // 0 evolution, 1 limit break.
    static int inxMenu;
    static void resetStatics();
};

}  // namespace KRV
