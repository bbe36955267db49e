#pragma once

#include <array>

// Stand-in until the card list screen exists: the statics the reply handlers write.
namespace KRV {

class SceneMyPageCardList {
  public:
    // Red, blue, green and yellow stones the last card sale paid out; the gain dialog shows them.
    static std::array<int, 4> mixStoneForSale;
    // The list's mode (1: choosing a card for a party slot).
    static int type;
    // 1: the list opens on the page it showed last.
    static int savePage;
    static void resetStatics();
};

}  // namespace KRV
