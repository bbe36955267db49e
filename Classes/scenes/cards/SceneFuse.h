#pragma once

#include <array>
#include <string>
#include <vector>

// Stand-in until the fusion screen exists: the statics its card picker reads and writes, and the
// recipe rule the picker and the screen share.
namespace KRV {

struct tag_fusionInfo;

class SceneFuse {
  public:
    static constexpr int kMaterialSlots = 4;
    // The material slot the picker fills, 0 to 3.
    static int curCardIndex;
    static std::array<std::string, kMaterialSlots> subCardKey;
    static bool saveSelectedCards;
    static void resetStatics();

    // Whether some recipe could still take a card of cardId beside the chosen materials' card ids:
    // each material takes the first free ingredient of its id (c1 to c4), and the card must match an
    // ingredient left free. With nothing chosen, any recipe naming the id takes it.
    static bool recipeAcceptsCard(const std::vector<tag_fusionInfo>& recipes,
                                  const std::vector<int>& chosenIds, int cardId);
};

}  // namespace KRV
