#pragma once

#include "data/model/CardModel.h"

// Stand-in until the composition screen exists: the statics the reply handlers write.
namespace KRV {

class SceneComposition {
  public:
    // The result card of the last composition.
    static CardModel involveCardModel;
    static void resetStatics();
};

}  // namespace KRV
