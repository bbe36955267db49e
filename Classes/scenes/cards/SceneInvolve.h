#pragma once

#include <string>

#include "data/model/CardModel.h"

// Stand-in until the evolution screen exists: the statics the reply handlers write.
namespace KRV {

class SceneInvolve {
  public:
    // The result card of the last evolution or limit break, for the result animation.
    static CardModel involveCardModel;
    // 0 evolution, 1 limit break.
    static int inxMenu;
    // The slot the card picker fills: 0 the main card, 1 the second card.
    static int curCardIndex;
    static std::string mainCardKey;
    static std::string subCardKey;
    // One-shot: the next entry keeps the keys.
    static bool saveSelectedCards;
    static void resetStatics();
};

}  // namespace KRV
