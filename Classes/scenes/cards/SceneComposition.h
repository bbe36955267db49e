#pragma once

#include <string>

#include "data/model/CardModel.h"

// Stand-in until the composition screen exists: the statics the reply handlers write.
namespace KRV {

class SceneComposition {
  public:
    // The result card of the last composition.
    static CardModel involveCardModel;
    // The slot the card picker fills: 0 the main card, 1 the second card.
    static int curCardIndex;
    static std::string mainCardKey;
    static std::string subCardKey;
    // One-shot: the next entry keeps the keys.
    static bool saveSelectedCards;
    static void resetStatics();
};

}  // namespace KRV
